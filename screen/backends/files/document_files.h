// Finished documents (screen/document.h) as files on the disk: the kinds asked for, made, then
// written together as output files (screen/backends/files/output_file.h), so that all of them
// land or none does.
#pragma once

#include <string>
#include <vector>

#include "screen/backends/files/output_file.h"
#include "screen/document.h"

namespace screen {

// Writes FOLDER/NAME followed by each kind's ending (".pdf"), in the order of `kinds`,
// replacing regular files of this user of those names. A kind that `documents` lacks, or whose
// bytes cannot be made, fails the whole (kOther, `detail` says why) and nothing is written.
OutputResult WriteDocuments(const Documents& documents, const std::vector<DocumentKind>& kinds,
                            const std::string& folder, const std::string& name);

// As WriteDocuments, but never over anything: under the first of NAME, NAME-2, ... NAME-99 at
// which none of the files exists. `path` of the result is the first kind's file.
OutputResult SaveNewDocuments(const Documents& documents, const std::vector<DocumentKind>& kinds,
                              const std::string& folder, const std::string& name);

}  // namespace screen
