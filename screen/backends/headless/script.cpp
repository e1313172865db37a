/*
 * Turns script text into commands. ParseScriptLine holds the whole grammar, and one line may give
 * no command, one or many. ParseScript runs it over a text held in memory, while
 * ScriptReader::Next runs it on one line at a time from a stream and queues what the line gave.
 * Both count lines from 1 and stop at the first bad one.
 */
#include "screen/backends/headless/script.h"

#include <charconv>
#include <exception>
#include <string>

#include "screen/cp866.h"

namespace screen {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// The name must have 1 to 100 characters. With no slash allowed and no leading point, it can be
// neither a path into another folder nor "..".
bool SafeSnapName(std::string_view name) {
  if (name.empty() || name.size() > 100 || name.front() == '.') return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

std::optional<RawKey> KeyByName(std::string_view name) {
  struct Named {
    std::string_view name;
    RawKey key;
  };
  // A pair holds a character code and a scan code; keys without a character have code 0 and are
  // told apart by the scan code.
  static const Named kKeys[] = {
      {"Enter", {13, 0}},
      {"Esc", {27, 0}},
      {"Space", {32, 0}},
      {"Backspace", {8, 0}},
      {"Up", {0, scan::kUp}},
      {"Down", {0, scan::kDown}},
      {"Left", {0, scan::kLeft}},
      {"Right", {0, scan::kRight}},
      {"Home", {0, scan::kHome}},
      {"End", {0, scan::kEnd}},
      {"PgUp", {0, scan::kPgUp}},
      {"PgDn", {0, scan::kPgDn}},
      {"Ins", {0, scan::kIns}},
      {"Del", {0, scan::kDel}},
      {"Ctrl+End", {0, scan::kCtrlEnd}},
      {"Tab", {9, 0}},
      {"Shift+Tab", {0, scan::kShiftTab}},
  };
  for (const auto& k : kKeys) {
    if (k.name == name) return k.key;
  }
  // F1 to F10 are worked out from the number: "F10" gives n = 10 and the scan code kF1 + 9. "F0",
  // "F11" and "F1x" fall through to no key.
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
    int n = 0;
    auto [end, ec] = std::from_chars(name.data() + 1, name.data() + name.size(), n);
    if (ec == std::errc() && end == name.data() + name.size() && n >= 1 && n <= 10) {
      return RawKey{0, static_cast<std::uint8_t>(scan::kF1 + n - 1)};
    }
  }
  return std::nullopt;
}

bool ParseScriptLine(std::string_view raw, int lineNo, std::vector<ScriptCommand>& commands,
                     ScriptError& error) {
  // The length is checked before the carriage return is cut off, so that byte counts too.
  if (raw.size() > kMaxScriptLine) {
    error = {lineNo, "line longer than " + std::to_string(kMaxScriptLine) + " bytes"};
    return false;
  }
  // Without this, a "type" line from a file with CR LF line ends would finish with code 13, which
  // is Enter.
  if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
  std::string_view line = raw;
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  // "type TEXT" takes the rest of the line as it stands, '#' included.
  if (line.substr(0, 5) == "type ") {
    const auto converted = TryUtf8ToCp866(line.substr(5));
    if (!converted) {
      error = {lineNo, "text has a character that code page 866 lacks"};
      return false;
    }
    // Each character becomes a key press of its own: "type ab" gives codes 97 and 98. Characters
    // before a bad one have already been appended when the line fails.
    for (char c : *converted) {
      ScriptCommand cmd;
      cmd.key = RawKey{static_cast<std::uint8_t>(c), 0};
      cmd.line = lineNo;
      // Code 0 is kept for keys that have only a scan code, so with scan code 0 as well it would
      // be no key at all.
      if (cmd.key.code == 0) {
        error = {lineNo, "text has a character that is no key"};
        return false;
      }
      commands.push_back(cmd);
    }
    return true;
  }
  // With no '#' the position is npos and substr keeps the whole line. A line with only blanks or a
  // comment is good and gives no command.
  const std::size_t hash = line.find('#');
  line = Trim(line.substr(0, hash));
  if (line.empty()) return true;
  const std::size_t space = line.find(' ');
  const std::string_view word = line.substr(0, space);
  const std::string_view arg =
      space == std::string_view::npos ? std::string_view{} : Trim(line.substr(space + 1));
  ScriptCommand cmd;
  cmd.line = lineNo;
  if (word == "idle") {
    long n = -1;
    auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), n);
    // The number must fill the whole argument, so "5x" is refused. Zero is accepted and costs no
    // poll.
    if (arg.empty() || ec != std::errc() || end != arg.data() + arg.size() || n < 0) {
      error = {lineNo, "idle needs a count of polls"};
      return false;
    }
    cmd.kind = ScriptCommand::Kind::Idle;
    cmd.count = n;
  } else if (word == "snap") {
    if (!SafeSnapName(arg)) {
      error = {lineNo, "snap needs a name of letters, digits, '_', '-' and '.'"};
      return false;
    }
    cmd.kind = ScriptCommand::Kind::Snap;
    cmd.name = std::string(arg);
  } else if (word == "report") {
    if (!SafeSnapName(arg)) {
      error = {lineNo, "report needs a name of letters, digits, '_', '-' and '.'"};
      return false;
    }
    cmd.kind = ScriptCommand::Kind::Report;
    cmd.name = std::string(arg);
  } else if (word == "click") {
    // Two whole numbers: a pixel of the picture.
    const std::size_t gap = arg.find_first_of(" \t");
    // The second part keeps whatever follows the first gap, so "click 10 20 30" fails: reading Y
    // stops after 20, before the end of the text.
    const std::string_view xs = arg.substr(0, gap);
    const std::string_view ys =
        gap == std::string_view::npos ? std::string_view{} : Trim(arg.substr(gap + 1));
    int x = -1, y = -1;
    const auto [xe, xc] = std::from_chars(xs.data(), xs.data() + xs.size(), x);
    const auto [ye, yc] = std::from_chars(ys.data(), ys.data() + ys.size(), y);
    // PointerKey comes last, so it sees only two whole numbers. It fills the key and refuses a
    // point outside the picture; the command's kind stays Key.
    if (xs.empty() || ys.empty() || xc != std::errc() || yc != std::errc() ||
        xe != xs.data() + xs.size() || ye != ys.data() + ys.size() || !PointerKey(x, y, cmd.key)) {
      error = {lineNo, "click needs X 0-639 and Y 0-349"};
      return false;
    }
  } else if (word == "type") {
    // Only the bare word gets here. "type " with nothing after the space was taken above and gives
    // no commands.
    error = {lineNo, "type needs a text"};
    // The whole line is looked up, not just its first word, so "Enter 2" is an unknown command.
    return false;
  } else if (auto key = KeyByName(line)) {
    cmd.key = *key;
  } else {
    error = {lineNo, "unknown command '" + std::string(line) + "'"};
    return false;
  }
  commands.push_back(cmd);
  return true;
}

// Commands of the lines before a bad one stay in `commands`. A line feed at the very end of the
// text starts no further line.
bool ParseScript(std::string_view text, std::vector<ScriptCommand>& commands, ScriptError& error) {
  int lineNo = 0;
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    const std::string_view raw = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    if (!ParseScriptLine(raw, ++lineNo, commands, error)) return false;
  }
  return true;
}

// Hands out the commands queued from the last line and reads on only when the queue is empty,
// passing over lines that give none. After a failure or the end of the stream it keeps returning
// false.
bool ScriptReader::Next(ScriptCommand& command) {
  while (pending_.empty()) {
    if (ended_ || failed_) return false;
    // One line, read no further than one byte past the longest line.
    line_.clear();
    std::streambuf* in = in_.rdbuf();
    bool any = false;
    for (;;) {
      int c = std::char_traits<char>::eof();
      try {
        // Taking bytes from the buffer itself lets its exceptions reach the catch below; the
        // stream's own read functions would normally turn them into a state bit. A stream without
        // a buffer counts as ended.
        if (in) c = in->sbumpc();
      } catch (const std::exception&) {
        // A read that fails (a folder, a disk error) ends the script as a bad line.
        failed_ = true;
        error_ = {lineNo_ + 1, "cannot read the script"};
        return false;
      }
      if (c == std::char_traits<char>::eof()) {
        ended_ = true;
        break;
      }
      any = true;
      if (c == '\n') break;
      line_.push_back(static_cast<char>(c));
      // One byte too many is enough for ParseScriptLine to refuse the line, so the rest is never
      // read, even if no line feed ever comes.
      if (line_.size() > kMaxScriptLine) break;
    }
    // No byte before the end means there is no line. A last line without a line feed is still
    // parsed, and `ended_` stops the call that finds the queue empty again.
    if (!any) return false;
    parsed_.clear();
    // The line is parsed into `parsed_` first, so the good characters at the start of a bad "type"
    // line never reach the queue.
    if (!ParseScriptLine(line_, ++lineNo_, parsed_, error_)) {
      failed_ = true;
      line_ = std::string();  // gives back a long line's memory
      return false;
    }
    pending_.assign(parsed_.begin(), parsed_.end());
  }
  command = std::move(pending_.front());
  pending_.pop_front();
  return true;
}

}  // namespace screen
