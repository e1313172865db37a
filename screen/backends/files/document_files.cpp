/*
 * Makes every requested document in memory first and passes only a full set to the writer, which
 * either replaces files or looks for a free name, so a document that fails leaves the disk
 * untouched.
 */
#include "screen/backends/files/document_files.h"

#include <functional>

namespace screen {

namespace {

// Makes the documents of each kind in order, then hands them to `write` as output files; or
// says why one cannot be made, and writes nothing.
OutputResult MadeAndWritten(
    const Documents& documents, const std::vector<DocumentKind>& kinds,
    const std::function<OutputResult(const std::vector<OutputFile>&)>& write) {
  // Owns the contents, since OutputFile holds only a view; it must outlive the call to `write`.
  std::vector<std::string> bytes;
  OutputResult made;
  for (DocumentKind kind : kinds) {
    const Document* document = FindDocument(documents, kind);
    if (!document) {
      made.reason = OutputReason::kOther;
      made.detail = std::string("no ") + DocumentExtension(kind) + " document";
      return made;
    }
    bytes.push_back(document->make(made.detail));
    // Empty bytes count as failure, with `detail` already handed to `make` for the reason.
    if (bytes.back().empty()) {
      made.reason = OutputReason::kOther;
      return made;
    }
  }
  // Views are taken only once `bytes` has stopped growing: a reallocation could leave them
  // dangling.
  std::vector<OutputFile> files;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    files.push_back({DocumentExtension(kinds[i]), bytes[i]});
  }
  return write(files);
}

}  // namespace

OutputResult WriteDocuments(const Documents& documents, const std::vector<DocumentKind>& kinds,
                            const std::string& folder, const std::string& name) {
  return MadeAndWritten(documents, kinds, [&](const std::vector<OutputFile>& files) {
    return ReplaceOutputFiles(folder, name, files);
  });
}

OutputResult SaveNewDocuments(const Documents& documents, const std::vector<DocumentKind>& kinds,
                              const std::string& folder, const std::string& name) {
  return MadeAndWritten(documents, kinds, [&](const std::vector<OutputFile>& files) {
    // The default limit of 99 names applies; if NAME.pdf is taken, all kinds move on to NAME-2
    // together.
    return SaveNewOutputFiles(folder, name, files);
  });
}

}  // namespace screen
