#include "reports/rewrite_listing.h"

#include "dos/error.h"
#include "listing/work_index.h"
#include "listing/writer.h"

namespace reports {
namespace {

std::string RightTrimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

void MakeDir(const dos::Fs& fs, std::string dir) {
  if (!dir.empty() && dir.back() == '\\') dir.pop_back();
  if (dir.size() <= 2 || fs.IsDirectory(dir)) return;
  fs.MkDir(dir);
}

}  // namespace

listing::ListingLayout RewriteLayout(const listing::ListingLayout& layout) {
  listing::ListingLayout l = layout;
  l.WorkDir = layout.WorkDir + "REPORTS\\";
  l.BackupListing = true;
  return l;
}

RewriteResult RewriteListing(const dos::Fs& fs, const listing::ListingLayout& layout,
                             const dos::Clock& clock, std::string_view listing_path,
                             const RewriteDecision& decide) {
  const listing::ListingLayout l = RewriteLayout(layout);
  MakeDir(fs, layout.WorkDir);
  MakeDir(fs, l.WorkDir);
  listing::WorkIndex wi;
  wi.ListingPath = std::string(listing_path);
  listing::BuildIndex(fs, l, wi);
  RewriteResult r;
  const std::size_t room = l.BlockSlots();
  std::int64_t kept = 0;
  for (std::int64_t n = 1; n <= wi.EntryCount; ++n) {
    listing::ReadEntry(fs, l, wi, n);
    listing::LoadDescription(fs, l, wi);
    listing::CurrentEntry& cur = wi.Current;
    RewriteEntry e;
    e.first_line = RightTrimmed(cur.Record.FirstLine);
    for (int i = 5; i <= cur.EntryLast; ++i) {
      e.cont.push_back(cur.EntryText[static_cast<std::size_t>(i)]);
    }
    decide(e);
    ++r.entries;
    if (!e.keep) {
      ++r.dropped;
      wi.Changed = true;
      continue;
    }
    ++kept;
    if (e.changed) {
      ++r.changed;
      if (e.cont.size() > room) {
        e.cont.resize(room);
        ++r.cut;
      }
      for (std::size_t i = 0; i < e.cont.size(); ++i) cur.EntryText[5 + i] = e.cont[i];
      cur.EntryLast = 4 + static_cast<int>(e.cont.size());
      cur.Record.ContCount = static_cast<std::int16_t>(e.cont.size());
      listing::StoreDescription(fs, l, wi);
    }
    if (kept != n || e.changed) listing::WriteEntryRecord(fs, l, wi, kept, cur.Record);
  }
  wi.EntryCount = kept;
  listing::ResetTags(wi);
  r.written = listing::WriteListing(fs, l, clock, wi, 0) == listing::WriteResult::kWritten;
  return r;
}

}  // namespace reports
