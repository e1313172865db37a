#include "screen/backends/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "screen/area_scaling.h"
#include "screen/backends/web/key_map.h"
#include "screen/changed_areas.h"
#include "screen/palette.h"
#include "screen/report_picture.h"
#include "screen/screen_text.h"
#include "texts/catalogue.h"

// --- The page side -------------------------------------------------------------------------------
// globalThis.inclineLab is the program's state as the page and its tests see it:
//   state       "running", then "ended"          exitStatus  the program's exit status
//   waiting     asleep in a key poll, no key waiting
//   keysRead    keys the program has read        recentKeys  the last [code, scan] pairs read
//   pointsRead  pointer presses the program has read   recentPoints  the last [x, y] read
//   emptyPolls  empty key polls: those before the sleep, and while a sleep stands for polls,
//               one a millisecond of it so far
//   storage     "local" (localStorage), "full" (localStorage, read but full) or "memory" (the
//               browser keeps nothing)
//   tones       tones played
//   copies      texts put on the clipboard   copied  the last of them
//   pictures    pictures saved              savedName, savedBytes  the last one's file
//   leaveAsked  times leaving the page was asked about (typed work no report holds)
// The page's onChange, if any, is called when state or storage is set.

// clang-format off
EM_JS(void, lab_start, (), {
  var lab = globalThis.inclineLab = globalThis.inclineLab || {};
  lab.state = "running";
  lab.waiting = false;
  lab.keysRead = 0;
  lab.polls = {before: 0, from: -1, most: 0};
  Object.defineProperty(lab, "emptyPolls", {enumerable: true, configurable: true, get: function() {
    var p = lab.polls;
    return p.before + (p.from < 0 ? 0 : Math.max(0, Math.min(p.most, performance.now() - p.from)));
  }});
  lab.recentKeys = [];
  lab.pointsRead = 0;
  lab.recentPoints = [];
  lab.tones = 0;
  lab.memory = null;
  lab.wake = null;
  if (lab.onChange) lab.onChange();
});

// The storage found (lab_storage_works) once the first picture is shown.
EM_JS(void, lab_storage_found, (int storage), {
  var lab = globalThis.inclineLab;
  lab.storage = storage === 2 ? "local" : storage === 1 ? "full" : "memory";
  // Where the browser keeps nothing, the entries last in memory until the page is closed.
  lab.memory = storage === 0 ? new Map() : null;
  if (lab.onChange) lab.onChange();
});

EM_JS(void, lab_finish, (int status), {
  var lab = globalThis.inclineLab;
  lab.state = "ended";
  lab.exitStatus = status;
  lab.waiting = false;
  if (lab.onChange) lab.onChange();
});

// Puts the rectangles (x, y, w, h each, `count` of them) of the RGBA picture into the canvas,
// which is made the picture's size first.
EM_JS(void, lab_present, (const unsigned char* rgba, int width, int height, const int* rects,
                          int count), {
  var lab = globalThis.inclineLab;
  var canvas = document.getElementById("screen");
  if (!canvas) return;
  if (canvas.width !== width || canvas.height !== height) {
    canvas.width = width;
    canvas.height = height;
    lab.context = null;
  }
  if (!lab.context) lab.context = canvas.getContext("2d");
  var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
  var image = new ImageData(pixels, width, height);
  for (var i = 0; i < count; i++) {
    var r = (rects >> 2) + 4 * i;
    lab.context.putImageData(image, 0, 0, HEAP32[r], HEAP32[r + 1], HEAP32[r + 2], HEAP32[r + 3]);
  }
});

// The canvas's size in device pixels, and whether the page asks for whole-number scales only
// (?scale=pixel: the largest whole multiple of 640 x 480 device pixels that fits, shown in sharp
// blocks). The size follows the canvas's box (a ResizeObserver of its device pixels) and the
// device pixel ratio (a media query of the resolution); a change redraws the picture.
EM_JS(void, lab_device_size, (int* size), {
  var lab = globalThis.inclineLab, canvas = document.getElementById("screen");
  if (!lab.measure) {
    lab.pixelScale = /[?&]scale=pixel(&|$)/.test(location.search);
    lab.measure = function() {
      var r = devicePixelRatio, b = canvas.getBoundingClientRect(), seen = lab.observed, k;
      if (lab.pixelScale) {
        b = canvas.parentNode;
        k = Math.max(1, Math.floor(Math.min(b.clientWidth * r / 640, b.clientHeight * r / 480)));
        canvas.style.width = 640 * k / r + "px";
        canvas.style.height = 480 * k / r + "px";
        return [640 * k, 480 * k];
      }
      // The box's device pixels as the observer counts them (its edges snapped to device
      // pixels), where that agrees with its size times the ratio (an emulated ratio may not).
      return seen && Math.abs(seen[0] - b.width * r) <= 1 && Math.abs(seen[1] - b.height * r) <= 1
                 ? seen
                 : [Math.round(b.width * r) || 1, Math.round(b.height * r) || 1];
    };
    lab.refit = function() {
      var next = lab.measure();
      if (next + "" == lab.size + "") return;
      lab.size = next;
      if (lab.state == "running") _lab_canvas_resized();
    };
    var observer = new ResizeObserver(function(entries) {
      entries.forEach(function(e) {
        var box = e.target == canvas && e.devicePixelContentBoxSize;
        if (box) lab.observed = [box[0].inlineSize, box[0].blockSize];
      });
      lab.refit();
    });
    observer.observe(canvas, {box: "device-pixel-content-box"});
    observer.observe(canvas.parentNode);
    var watch = function() {
      matchMedia("(resolution:" + devicePixelRatio + "dppx)")
          .addEventListener("change", function() { lab.refit(); watch(); }, {once: true});
    };
    watch();
    lab.size = lab.measure();
  }
  HEAP32.set([lab.size[0], lab.size[1], lab.pixelScale ? 1 : 0], size >> 2);
});

// Sleeps for `ms` on a browser timer, or with no timer when `ms` is negative; a key press ends
// a sleep that waits for keys. `emptyPolls` were made before it; a sleep that stands for polls
// adds one a millisecond from `pollsFrom` on (the page's clock), up to `mostPolls`.
EM_ASYNC_JS(void, lab_sleep, (double ms, int wakeOnKey, double emptyPolls, double pollsFrom,
                              double mostPolls), {
  var lab = globalThis.inclineLab;
  lab.polls = {before: emptyPolls, from: pollsFrom, most: mostPolls};
  await new Promise(function(resolve) {
    var timer = ms < 0 ? 0 : setTimeout(function() { lab.wake = null; resolve(); }, ms);
    if (wakeOnKey) {
      lab.waiting = true;
      lab.wake = function() { clearTimeout(timer); lab.wake = null; resolve(); };
    }
  });
  lab.waiting = false;
  if (pollsFrom >= 0) lab.polls = {before: lab.emptyPolls, from: -1, most: 0};
});

EM_JS(void, lab_wake, (), {
  var lab = globalThis.inclineLab;
  lab.waiting = false;
  if (lab.wake) lab.wake();
});

EM_JS(void, lab_key_read, (int code, int scan), {
  var lab = globalThis.inclineLab;
  lab.keysRead++;
  lab.recentKeys.push([code, scan]);
  if (lab.recentKeys.length > 64) lab.recentKeys.shift();
});

EM_JS(void, lab_point_read, (int x, int y), {
  var lab = globalThis.inclineLab;
  lab.pointsRead++;
  lab.recentPoints.push([x, y]);
  if (lab.recentPoints.length > 64) lab.recentPoints.shift();
});

// A press of the mouse's main button, a finger or a pen on the canvas goes to the program as
// the picture pixel under it (the canvas shows the 640 x 350 pixels scaled to its box).
EM_JS(void, lab_listen_pointer, (int listen), {
  var lab = globalThis.inclineLab;
  var canvas = document.getElementById("screen");
  if (!canvas) return;
  if (!lab.onPointer) {
    lab.onPointer = function(event) {
      if (event.button !== 0 || !event.isPrimary) return;
      var box = canvas.getBoundingClientRect();
      if (!(box.width > 0 && box.height > 0)) return;
      var x = Math.floor((event.clientX - box.left) * 640 / box.width);
      var y = Math.floor((event.clientY - box.top) * 350 / box.height);
      if (x < 0 || y < 0 || x >= 640 || y >= 350) return;
      _lab_pointer_pressed(x, y);
    };
  }
  if (listen) canvas.addEventListener("pointerdown", lab.onPointer);
  else canvas.removeEventListener("pointerdown", lab.onPointer);
});

// The document's key presses, taken before the page's own handlers see them (capture), go to
// the program as the key's name and place (KeyboardEvent.key and .code, as UTF-8, at most 31
// bytes each) and its modifiers; the program says whether the browser must not act on the key.
EM_JS(void, lab_listen_keys, (int listen), {
  var lab = globalThis.inclineLab;
  if (!lab.onKey) {
    lab.keyText = _malloc(64);
    var encoder = new TextEncoder();
    // At most 31 bytes of whole characters, then the terminating zero.
    var put = function(text, at) {
      HEAPU8[at + encoder.encodeInto(text || "", HEAPU8.subarray(at, at + 31)).written] = 0;
    };
    lab.onKey = function(event) {
      put(event.key, lab.keyText);
      put(event.code, lab.keyText + 32);
      var modifiers = (event.ctrlKey ? 1 : 0) | (event.shiftKey ? 2 : 0) |
                      (event.altKey ? 4 : 0) | (event.metaKey ? 8 : 0);
      if (_lab_key_pressed(lab.keyText, lab.keyText + 32, modifiers)) event.preventDefault();
    };
  }
  // A new size of the page ends a wait too: the program looks again, as the window's does.
  if (!lab.onResize) lab.onResize = function() { if (lab.wake) lab.wake(); };
  if (listen) {
    document.addEventListener("keydown", lab.onKey, true);
    addEventListener("resize", lab.onResize);
  } else {
    document.removeEventListener("keydown", lab.onKey, true);
    removeEventListener("resize", lab.onResize);
  }
});

// The local date and time: year, month (1-12), day, hour and minute in fields[0..4], the seconds
// with their fraction (to the millisecond) in *seconds.
EM_JS(void, lab_now, (int* fields, double* seconds), {
  var d = new Date();
  var at = fields >> 2;
  HEAP32[at] = d.getFullYear();
  HEAP32[at + 1] = d.getMonth() + 1;
  HEAP32[at + 2] = d.getDate();
  HEAP32[at + 3] = d.getHours();
  HEAP32[at + 4] = d.getMinutes();
  HEAPF64[seconds >> 3] = d.getSeconds() + d.getMilliseconds() / 1000;
});

// Audio may only start in answer to the user: the first key press opens it.
EM_JS(void, lab_audio_unlock, (), {
  var lab = globalThis.inclineLab;
  try {
    if (!lab.audio) {
      var Context = globalThis.AudioContext || globalThis.webkitAudioContext;
      if (!Context) return;
      lab.audio = new Context();
      lab.toneEnd = 0;
    }
    if (lab.audio.state === "suspended") lab.audio.resume();
  } catch (e) {
  }
});

// Tones queue one after another, like the PC speaker's; more than two seconds ahead are dropped.
EM_JS(void, lab_tone, (int freq, double seconds), {
  var lab = globalThis.inclineLab;
  var audio = lab.audio;
  if (!audio) return;
  var start = Math.max(audio.currentTime, lab.toneEnd);
  if (start - audio.currentTime > 2) return;
  var oscillator = audio.createOscillator();
  var gain = audio.createGain();
  oscillator.type = "square";
  oscillator.frequency.value = freq;
  gain.gain.value = 0.08;
  oscillator.connect(gain);
  gain.connect(audio.destination);
  oscillator.start(start);
  oscillator.stop(start + seconds);
  lab.toneEnd = start + seconds;
  lab.tones++;
});

// The screen's text to the clipboard, and `note` ("скопировано", "copied") in the title for two
// seconds. The press that asked for it lets the page write the clipboard without asking first.
EM_JS(void, lab_copy_text, (const char* utf8, int length, const char* note), {
  var lab = globalThis.inclineLab;
  var text = UTF8ToString(utf8, length);
  var noteText = UTF8ToString(note);
  if (!navigator.clipboard || !navigator.clipboard.writeText) {
    console.warn("incline-lab: this browser gives the page no clipboard");
    return;
  }
  navigator.clipboard.writeText(text).then(function() {
    lab.copies = (lab.copies || 0) + 1;
    lab.copied = text;
    if (lab.titleTimer) clearTimeout(lab.titleTimer);
    else lab.title = document.title;
    document.title = noteText + " — " + lab.title;
    lab.titleTimer = setTimeout(function() {
      document.title = lab.title;
      lab.titleTimer = 0;
    }, 2000);
  }, function(error) { console.warn("incline-lab: copying failed: " + error); });
});

// Text on the clipboard of Windows ends its lines with CR LF, elsewhere with LF.
EM_JS(int, lab_windows_line_ends, (), {
  return /Win/.test(navigator.platform || "") ? 1 : 0;
});

// The picture as an indexed PNG (web/report-png.js), offered as a download named by the time.
EM_JS(void, lab_save_picture, (const unsigned char* indices, int width, int height,
                               const unsigned char* rgb), {
  var lab = globalThis.inclineLab;
  var pixels = HEAPU8.slice(indices, indices + width * height);
  var palette = HEAPU8.slice(rgb, rgb + 48);
  var two = function(n) { return (n < 10 ? "0" : "") + n; };
  var d = new Date();
  var name = "incline-lab-" + d.getFullYear() + "-" + two(d.getMonth() + 1) + "-" +
             two(d.getDate()) + "-" + two(d.getHours()) + two(d.getMinutes()) +
             two(d.getSeconds()) + ".png";
  inclineLabPng.indexed(pixels, width, height, palette).then(function(png) {
    var url = URL.createObjectURL(new Blob([png], {type: "image/png"}));
    var link = document.createElement("a");
    link.href = url;
    link.download = name;
    link.style.display = "none";
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
    lab.pictures = (lab.pictures || 0) + 1;
    lab.savedName = name;
    lab.savedBytes = png.length;
  }, function(error) { console.warn("incline-lab: saving the picture failed: " + error); });
});

// 2: localStorage works; 1: it is full but still holds what was saved, so it is read and a save
// fails with its message; 0: the browser forbids it (some private modes), and memory stands in.
EM_JS(int, lab_storage_works, (), {
  try {
    var probe = "incline-lab/.probe";
    localStorage.setItem(probe, "1");
    localStorage.removeItem(probe);
    return 2;
  } catch (e) {
    var full = e && (e.name === "QuotaExceededError" || e.name === "NS_ERROR_DOM_QUOTA_REACHED"
                     || e.code === 22);
    if (!full) return 0;
    try {
      localStorage.getItem("incline-lab/.probe");
      return 1;
    } catch (again) {
      return 0;
    }
  }
});

// The language the page asks for: ?lang= in its address, or else the browser's first language
// ("en-US", "ru"); a malloc'ed UTF-8 text.
EM_JS(char*, lab_language, (), {
  var asked = new URLSearchParams(location.search).get("lang");
  var first = (navigator.languages && navigator.languages[0]) || navigator.language || "";
  var bytes = new TextEncoder().encode(asked || first);
  var out = _malloc(bytes.length + 1);
  HEAPU8.set(bytes, out);
  HEAPU8[out + bytes.length] = 0;
  return out;
});

// The entries: localStorage, or the page's memory where the browser forbids storage (lab_start).
// Returns a malloc'ed UTF-8 copy of the entry (its length in *length), or 0 when there is none.
EM_JS(char*, lab_storage_get, (const char* key, int* length), {
  var memory = globalThis.inclineLab.memory;
  var value = null;
  try {
    var name = UTF8ToString(key);
    value = memory ? (memory.has(name) ? memory.get(name) : null) : localStorage.getItem(name);
  } catch (e) {
  }
  if (value === null) return 0;
  var bytes = new TextEncoder().encode(value);
  var out = _malloc(bytes.length + 1);
  HEAPU8.set(bytes, out);
  HEAP32[length >> 2] = bytes.length;
  return out;
});

EM_JS(int, lab_storage_set, (const char* key, const char* value, int length), {
  var memory = globalThis.inclineLab.memory;
  try {
    var text = new TextDecoder().decode(HEAPU8.subarray(value, value + length));
    if (memory) memory.set(UTF8ToString(key), text);
    else localStorage.setItem(UTF8ToString(key), text);
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(void, lab_storage_remove, (const char* key), {
  var memory = globalThis.inclineLab.memory;
  try {
    if (memory) memory.delete(UTF8ToString(key));
    else localStorage.removeItem(UTF8ToString(key));
  } catch (e) {
  }
});
// The class's settings file a class copy of the page carries (web/index.html: the class-copy
// button writes it as inclineLabClassFile): a malloc'ed UTF-8 copy (its length in *length), or 0
// in a page without one.
EM_JS(char*, lab_class_file, (int* length), {
  var text = globalThis.inclineLabClassFile;
  if (typeof text !== "string") return 0;
  var bytes = new TextEncoder().encode(text);
  var out = _malloc(bytes.length + 1);
  HEAPU8.set(bytes, out);
  HEAP32[length >> 2] = bytes.length;
  return out;
});
// The lab report into the page's print form, and its CSV behind the page's download link
// (web/index.html: inclineLab.showReport); no CSV means there are no results yet.
EM_JS(void, lab_show_report, (const char* html, const char* csv, int csvLength), {
  var lab = globalThis.inclineLab;
  var bytes = csvLength > 0 ? HEAPU8.slice(csv, csv + csvLength) : null;  // the bytes as written
  if (lab && lab.showReport) lab.showReport(UTF8ToString(html), bytes);
});
// The table the page was asked to open (web/index.html: inclineLab.takeTable): its bytes,
// malloc'd, with their count in *length and the file's name, malloc'd, in *name; null when
// there is none.
EM_JS(unsigned char*, lab_take_table, (int* length, char** name), {
  var lab = globalThis.inclineLab;
  var table = lab && lab.takeTable ? lab.takeTable() : null;
  if (!table) return 0;
  var bytes = _malloc(table.bytes.length + 1);
  HEAPU8.set(table.bytes, bytes);
  HEAP32[length >> 2] = table.bytes.length;
  var nameBytes = lengthBytesUTF8(table.name) + 1;
  var text = _malloc(nameBytes);
  stringToUTF8(table.name, text, nameBytes);
  HEAP32[name >> 2] = text;
  return bytes;
});
// Leaving the page (closing the tab, reloading, another address) with typed work asks first,
// through the browser's own question; printing the report or downloading its CSV makes a report.
EM_JS(void, lab_listen_leave, (), {
  var lab = globalThis.inclineLab;
  addEventListener("beforeunload", function(event) {
    if (lab.state !== "running" || !_lab_leaving_loses_work()) return;
    lab.leaveAsked = (lab.leaveAsked || 0) + 1;
    event.preventDefault();
    event.returnValue = "";
  });
  var made = function() {
    if (lab.state === "running") _lab_report_made();
  };
  addEventListener("afterprint", made);
  var link = document.getElementById("report-csv");
  if (link) link.addEventListener("click", made);
});
EM_JS(void, lab_alert, (const char* text), {
  alert(UTF8ToString(text));
});
// clang-format on

namespace screen {

namespace {

// The browser's localStorage: synchronous, kept per site between visits; where the browser
// forbids it, the page's memory (lab_storage_get and the others choose).
class LocalStore : public KeyValueStore {
 public:
  std::optional<std::string> Get(const std::string& key) override {
    int length = 0;
    char* text = lab_storage_get(key.c_str(), &length);
    if (!text) return std::nullopt;
    std::string value(text, static_cast<std::size_t>(length));
    std::free(text);
    return value;
  }
  bool Set(const std::string& key, const std::string& utf8) override {
    return lab_storage_set(key.c_str(), utf8.data(), static_cast<int>(utf8.size())) != 0;
  }
  void Remove(const std::string& key) override { lab_storage_remove(key.c_str()); }
};

// Entries of this program in localStorage are named "incline-lab/" + the file's name.
constexpr const char* kStoragePrefix = "incline-lab/";

WebBackend* gInputTarget = nullptr;  // the backend taking the page's keys and pointer presses

}  // namespace

std::string BrowserLanguage() {
  char* asked = lab_language();
  std::string language = asked ? asked : "";
  std::free(asked);
  return language;
}

}  // namespace screen

// A key press of the document (lab_listen_keys): the page's own shortcuts, or a key for the
// program. Returns 1 when the browser must not act on it.
extern "C" EMSCRIPTEN_KEEPALIVE int lab_key_pressed(const char* name, const char* code,
                                                    int modifiers) {
  lab_audio_unlock();
  screen::WebBackend* backend = screen::gInputTarget;
  if (!backend) return 0;
  screen::BrowserKey key;
  key.key = name;
  key.code = code;
  key.ctrl = (modifiers & 1) != 0;
  key.shift = (modifiers & 2) != 0;
  key.alt = (modifiers & 4) != 0;
  key.meta = (modifiers & 8) != 0;
  switch (screen::PageShortcut(key)) {
    case screen::PageAction::kCopyText:
      backend->CopyText();
      return 1;
    case screen::PageAction::kSavePicture:
      backend->SavePicture();
      return 1;
    case screen::PageAction::kNone:
      break;
  }
  const screen::KeyDecision decision = screen::MapBrowserKey(key);
  if (decision.code) backend->KeyPressed(*decision.code);
  return decision.consume ? 1 : 0;
}

// The page is about to be left (beforeunload): 1 when typed work would be lost.
extern "C" EMSCRIPTEN_KEEPALIVE int lab_leaving_loses_work() {
  return screen::gInputTarget && screen::gInputTarget->LeavingLosesWork() ? 1 : 0;
}

// The pupil printed the report or downloaded its CSV.
extern "C" EMSCRIPTEN_KEEPALIVE void lab_report_made() {
  if (screen::gInputTarget) screen::gInputTarget->ReportMade();
}

// The canvas has another size in device pixels (lab_device_size): the picture is drawn again.
extern "C" EMSCRIPTEN_KEEPALIVE void lab_canvas_resized() {
  if (screen::gInputTarget) screen::gInputTarget->Redraw();
}

extern "C" EMSCRIPTEN_KEEPALIVE void lab_pointer_pressed(int x, int y) {
  lab_audio_unlock();
  screen::RawKey key;
  if (screen::gInputTarget && screen::PointerKey(x, y, key)) screen::gInputTarget->KeyPressed(key);
}

namespace screen {

// The storage is probed and the empty report written once the first picture is up (Sleep):
// the program reads no file before its first key.
WebBackend::WebBackend() {
  store_ = std::make_unique<LocalStore>();
  files_ = std::make_unique<StorageFileSystem>(*store_, kStoragePrefix);
  int classLength = 0;
  if (char* classText = lab_class_file(&classLength)) {
    classStore_.entries[kClassFileName] =
        std::string(classText, static_cast<std::size_t>(classLength));
    std::free(classText);
    classStore_.refuseWrites = true;  // the class's file is only read
    classFiles_ = std::make_unique<StorageFileSystem>(classStore_, "");
  }
  lab_start();
  gInputTarget = this;
  lab_listen_keys(1);
  lab_listen_pointer(1);
  lab_listen_leave();
  takingKeys_ = true;
}

WebBackend::~WebBackend() {
  StopTakingKeys();
}

void WebBackend::StopTakingKeys() {
  if (!takingKeys_) return;
  lab_listen_keys(0);
  lab_listen_pointer(0);
  gInputTarget = nullptr;
  takingKeys_ = false;
}

void WebBackend::KeyPressed(RawKey key) {
  if (keys_.size() < kMaxTypedAhead) keys_.push_back(key);
  lab_wake();
}

// As in the window, one wait stands for up to `pollLimit` empty polls, the rest of them then
// returning at once: without a limit it lasts until a key, with none but a timer for the
// whole count. Small limits (a loop that looks at the keys between the steps of an animation)
// are paced in batches: a page's timer cannot be trusted for shorter sleeps.
bool WebBackend::PollKey(const FrameView& frame, RawKey& key, long pollLimit) {
  if (keys_.empty()) {
    ++emptyPolls_;
    if (freePolls_ > 0) {
      --freePolls_;
      return false;
    }
    const Pacer::Wait wait = pacer_.EmptyPoll(pollLimit, [] { return emscripten_get_now(); });
    if (wait.ms == 0) return false;
    Present(frame);
    Sleep(wait.ms, true, wait.counted ? wait.beginMs : -1, pollLimit);
    if (!wait.counted) {
      pacer_.WokeEarly(emscripten_get_now());
      return false;
    }
    const long polls = pacer_.EndWait(wait, pollLimit, emscripten_get_now());
    if (keys_.empty() && pollLimit > 0) {
      freePolls_ = polls - 1;
      return false;
    }
    emptyPolls_ += static_cast<std::uint64_t>(polls - 1);
    if (keys_.empty()) return false;
  }
  key = keys_.front();
  keys_.pop_front();
  if (key.pointer) {
    lab_point_read(key.x, key.y);
  } else {
    lab_key_read(key.code, key.scan);
  }
  return true;
}

void WebBackend::Pause(long iterations, const FrameView& frame) {
  const double sleep = pacer_.Pause(iterations, emscripten_get_now());
  if (sleep > 0) {
    Present(frame);
    Sleep(sleep, false);
  }
}

void WebBackend::Sleep(double ms, bool wakeOnKey, double pollsFromMs, long mostPolls) {
  if (!started_) {
    // The first picture is drawn: the browser shows it before the rest of the start.
    started_ = true;
    lab_sleep(0, 0, static_cast<double>(emptyPolls_), -1, 0);
    lab_storage_found(lab_storage_works());
    ShowReport();
    if (wakeOnKey && !keys_.empty()) return;
  }
  const double most = mostPolls < 0 ? 1e300 : static_cast<double>(mostPolls);
  lab_sleep(ms, wakeOnKey ? 1 : 0, static_cast<double>(emptyPolls_), pollsFromMs, most);
}

void WebBackend::PlayTone(int freq_hz, float duration_ticks) {
  if (freq_hz <= 0 || !(duration_ticks > 0)) return;
  lab_tone(freq_hz, duration_ticks / 18.2);
}

ClockReading WebBackend::Now() {
  int fields[5];
  double seconds = 0;
  lab_now(fields, &seconds);
  return ClockReading{fields[0], fields[1], fields[2], fields[3], fields[4], seconds};
}

// Keys arrive only while the program sleeps, and it presents its frame before every sleep:
// the frame shown is the one it presented last.
void WebBackend::CopyText() {
  if (!shown_) return;
  const std::string text = ScreenTextUtf8(*shown_, lab_windows_line_ends() ? "\r\n" : "\n");
  const std::string note(texts::Current().program.copied);
  lab_copy_text(text.data(), static_cast<int>(text.size()), note.c_str());
}

void WebBackend::SavePicture() {
  if (!shown_) return;
  const std::vector<std::uint8_t> picture = ReportPicture(*shown_);
  unsigned char palette[16 * 3];
  for (int a = 0; a < 16; ++a) {
    const Rgb c = DisplayColour(a, shown_->background);
    palette[a * 3] = c.r;
    palette[a * 3 + 1] = c.g;
    palette[a * 3 + 2] = c.b;
  }
  lab_save_picture(picture.data(), kReportWidth, kReportHeight, palette);
}

void WebBackend::OfferReport(Documents documents) {
  offered_ = std::move(documents);
  if (started_) ShowReport();
}

void WebBackend::ShowReport() {
  const Document* page = FindDocument(offered_, DocumentKind::kHtml);
  const Document* table = FindDocument(offered_, DocumentKind::kCsv);
  std::string error;
  const std::string html = page ? page->make(error) : std::string();
  const std::string csv = table ? table->make(error) : std::string();
  lab_show_report(html.c_str(), csv.data(), static_cast<int>(csv.size()));
}

void WebBackend::Present(const FrameView& frame) {
  shown_ = frame;
  if (frame.generation == shownGeneration_ && frame.background == shownBackground_ && rgba_) {
    return;
  }
  Draw(frame.pixels, frame.background);
  shownGeneration_ = frame.generation;
}

void WebBackend::Redraw() {
  if (presented_.empty()) return;
  const std::vector<std::uint8_t> pixels = presented_;
  shownBackground_ = -1;  // all of it again
  Draw(pixels.data(), drawnBackground_);
}

// The picture is scaled into the canvas's device pixels (area-weighted, or in sharp blocks under
// ?scale=pixel); only the device pixels that show what changed since the last presentation are
// scaled and put into the canvas. A new background colour or canvas size changes it all.
void WebBackend::Draw(const std::uint8_t* pixels, int background) {
  int size[3] = {kWidth, kHeight, 0};
  lab_device_size(size);
  const bool blend = size[2] == 0;
  const std::size_t all = static_cast<std::size_t>(kWidth) * kHeight;
  bool whole = !rgba_ || background != shownBackground_;
  if (size[0] != columns_.Dest() || size[1] != rows_.Dest() || blend != blend_) {
    columns_ = AxisWeights(kWidth, size[0], blend);
    rows_ = AxisWeights(kHeight, size[1], blend);
    blend_ = blend;
    // Not filled: the whole picture is drawn below, and only what lies outside its box (none
    // where the canvas has the picture's shape) is cleared.
    rgba_.reset(new std::uint32_t[static_cast<std::size_t>(size[0]) * size[1]]);
    const int left = columns_.FirstDest(0), right = columns_.EndDest(kWidth - 1);
    const int top = rows_.FirstDest(0), bottom = rows_.EndDest(kHeight - 1);
    for (int y = 0; y < size[1]; ++y) {
      std::uint32_t* row = rgba_.get() + static_cast<std::ptrdiff_t>(y) * size[0];
      if (y < top || y >= bottom) {
        std::fill_n(row, size[0], 0u);
      } else {
        std::fill_n(row, left, 0u);
        std::fill_n(row + right, size[0] - right, 0u);
      }
    }
    whole = true;
  }
  std::uint32_t colours[16];
  for (int a = 0; a < 16; ++a) {
    const Rgb c = DisplayColour(a, background);
    colours[a] = c.r | (c.g << 8) | (c.b << 16) | 0xFF000000u;
  }
  if (whole) {
    areas_.assign(1, PixelRect{0, 0, kWidth, kHeight});
  } else {
    ChangedAreas(presented_.data(), pixels, kWidth, kHeight, areas_);
  }
  rects_.clear();
  for (const PixelRect& r : areas_) {
    const DeviceBox b = ScalePicture(pixels, kWidth, colours, columns_, rows_, r.y, r.y + r.h - 1,
                                     r.x, r.x + r.w - 1, rgba_.get(), size[0], rowBuffer_);
    if (b.w > 0 && b.h > 0) rects_.insert(rects_.end(), {b.x, b.y, b.w, b.h});
  }
  if (!rects_.empty()) {
    lab_present(reinterpret_cast<const unsigned char*>(rgba_.get()), size[0], size[1],
                rects_.data(), static_cast<int>(rects_.size() / 4));
  }
  // Kept for the next frame's comparison once the picture is in the canvas.
  presented_.assign(pixels, pixels + all);
  shownBackground_ = background;
  drawnBackground_ = background;
}

void WebBackend::Finish(const FrameView& frame, int status) {
  Present(frame);
  StopTakingKeys();
  lab_finish(status);
}

std::optional<WebBackend::TableToOpen> WebBackend::TakeTableToOpen() {
  int length = 0;
  char* name = nullptr;
  unsigned char* bytes = lab_take_table(&length, &name);
  if (!bytes) return std::nullopt;
  TableToOpen table{name ? name : "",
                    std::string(reinterpret_cast<char*>(bytes), static_cast<std::size_t>(length))};
  std::free(bytes);
  std::free(name);
  return table;
}

void WebBackend::ShowMessage(const std::string& text) {
  lab_alert(text.c_str());
}

}  // namespace screen
