#include "screen/backends/files/document_files.h"

namespace screen {

namespace {

// The bytes of each kind in order, or why one cannot be made.
OutputResult Make(const Documents& documents, const std::vector<DocumentKind>& kinds,
                  std::vector<std::string>& bytes) {
  OutputResult made;
  for (DocumentKind kind : kinds) {
    const Document* document = FindDocument(documents, kind);
    if (!document) {
      made.reason = OutputReason::kOther;
      made.detail = std::string("no ") + DocumentExtension(kind) + " document";
      return made;
    }
    bytes.push_back(document->make(made.detail));
    if (bytes.back().empty()) {
      made.reason = OutputReason::kOther;
      return made;
    }
  }
  return {};
}

std::vector<OutputFile> Files(const std::vector<DocumentKind>& kinds,
                              const std::vector<std::string>& bytes) {
  std::vector<OutputFile> files;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    files.push_back({DocumentExtension(kinds[i]), bytes[i]});
  }
  return files;
}

}  // namespace

OutputResult WriteDocuments(const Documents& documents, const std::vector<DocumentKind>& kinds,
                            const std::string& folder, const std::string& name) {
  std::vector<std::string> bytes;
  const OutputResult made = Make(documents, kinds, bytes);
  if (!made.Ok()) return made;
  return ReplaceOutputFiles(folder, name, Files(kinds, bytes));
}

OutputResult SaveNewDocuments(const Documents& documents, const std::vector<DocumentKind>& kinds,
                              const std::string& folder, const std::string& name) {
  std::vector<std::string> bytes;
  const OutputResult made = Make(documents, kinds, bytes);
  if (!made.Ok()) return made;
  return SaveNewOutputFiles(folder, name, Files(kinds, bytes));
}

}  // namespace screen
