// What the archiver personalities share: finding the archive, reading list
// files, and the list, test, extract, delete, add and comment operations
// over the Archive layer with DOS-style messages. Each personality (one
// file each) only maps its own option forms onto these.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "archive/commands/listing_layouts.h"
#include "archive/settings.h"
#include "dos/shell/shell.h"

namespace archive {

struct Personality {
  const char* program;  // "PKUNZIP", as messages name it
  Layout layout;
  Format format;          // what it makes when the archive is new
  const char* extension;  // added to an archive name without one
};

// Words of a command line: switches ("-x" or "/x", upper-cased, without
// the mark; "-zFILE" keeps its file's case after the "Z") and operands.
struct ArchiverWords {
  std::vector<std::string> switches;
  std::vector<std::string> operands;
  bool Has(std::string_view sw) const;
  // The rest of the first switch starting with `prefix` ("Z" of "-zFILE").
  bool Value(std::string_view prefix, std::string& value) const;
};
ArchiverWords SplitArchiverWords(const std::vector<std::string>& args);

class ArchiverRun {
 public:
  ArchiverRun(dos::CommandContext& ctx, const Personality& p, ArchiverSettings settings)
      : ctx_(ctx), p_(p), settings_(std::move(settings)) {}

  // Operands after the archive: a target directory (ends in "\" or ":", or
  // names an existing directory) and member specs, list files ("@NAME",
  // "!NAME") read one name per line.
  struct Operands {
    std::string target;  // DOS path, "" for the current directory
    std::vector<std::string> specs;
  };
  Operands SplitOperands(const std::vector<std::string>& rest, bool want_target) const;

  int List(const std::string& archive);
  int Test(const std::string& archive);
  struct ExtractRequest {
    std::vector<std::string> specs;  // empty: every member
    std::string target;
    bool with_paths = false;
    bool overwrite = true;
  };
  int Extract(const std::string& archive, const ExtractRequest& req);
  int Delete(const std::string& archive, const std::vector<std::string>& specs, bool keep_date);
  struct AddRequest {
    std::vector<std::string> files;  // DOS paths, wildcards allowed
    bool keep_date = false;          // the archive keeps its old date
    bool update_only = false;        // only files newer than their member
    bool with_paths = false;         // store the directory below the current one
  };
  int Add(const std::string& archive, const AddRequest& req);
  int Comment(const std::string& archive, const std::string& text, bool keep_date);
  int CommentFromFile(const std::string& archive, const std::string& comment_file, bool keep_date);

  void Say(const std::string& line);   // to the command's output
  void Fail(const std::string& line);  // to the error stream
  dos::CommandContext& ctx() { return ctx_; }
  const Personality& personality() const { return p_; }

 private:
  // The archive's DOS path with the default extension when it has none,
  // and its host path ("" when it does not exist).
  std::string ArchivePath(const std::string& archive, std::string& host) const;
  std::unique_ptr<Archive> Open(const std::string& archive, std::string& dos_path);
  std::vector<std::size_t> Select(const Archive& a, const std::vector<std::string>& specs) const;
  // Runs a change of the archive: a refused operation (and, with
  // `tool_in_own_words`, a missing tool) fails in its own words, anything
  // else as "not changed".
  int Change(const std::string& dos_path, bool tool_in_own_words,
             const std::function<int()>& change);

  dos::CommandContext& ctx_;
  const Personality& p_;
  ArchiverSettings settings_;
};

}  // namespace archive
