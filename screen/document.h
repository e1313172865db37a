// A finished document the program hands a backend to store or offer (the lab report's PDF, its
// CSV, its HTML page): what kind of file it is, and a maker of its bytes. A backend calls the
// maker only when it needs the bytes, so that a costly document (the PDF) is made only when the
// user asks for it. The facade knows nothing of what a document says.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace screen {

enum class DocumentKind { kPdf, kCsv, kHtml };

// The file name's ending of a kind: ".pdf", ".csv", ".html".
inline const char* DocumentExtension(DocumentKind kind) {
  switch (kind) {
    case DocumentKind::kPdf:
      return ".pdf";
    case DocumentKind::kCsv:
      return ".csv";
    case DocumentKind::kHtml:
      return ".html";
  }
  return "";
}

struct Document {
  DocumentKind kind = DocumentKind::kCsv;
  // The bytes; empty, with `error` filled, when they cannot be made (a font file missing).
  std::function<std::string(std::string& error)> make;
};

// The documents of one report, each kind at most once. A backend takes the kinds it offers.
using Documents = std::vector<Document>;

// The document of `kind` in `documents`; null when there is none.
inline const Document* FindDocument(const Documents& documents, DocumentKind kind) {
  for (const Document& d : documents) {
    if (d.kind == kind) return &d;
  }
  return nullptr;
}

}  // namespace screen
