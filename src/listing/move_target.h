// Expert move targets: where a tagged entry (or a move key) sends its file.
// A list numbered from 1 (entry or key number); a number past the end, or
// area 0, is no target. Held in memory only, for the run of one area.
#pragma once

#include <cstdint>
#include <vector>

namespace listing {

struct MoveTarget {
  std::int16_t conference = 0;
  std::int16_t area = 0;  // 0 = no target

  bool operator==(const MoveTarget&) const = default;
};

using MoveTargets = std::vector<MoveTarget>;  // [0] = number 1

// The target of number n (1-based); no target for a number outside the list.
inline MoveTarget TargetOf(const MoveTargets& targets, std::int64_t n) {
  if (n < 1 || static_cast<std::size_t>(n) > targets.size()) return {};
  return targets[static_cast<std::size_t>(n - 1)];
}

// Sets the target of number n (1-based), growing the list as needed.
inline void SetTarget(MoveTargets& targets, std::int64_t n, MoveTarget target) {
  if (n < 1) return;
  if (targets.size() < static_cast<std::size_t>(n)) targets.resize(static_cast<std::size_t>(n));
  targets[static_cast<std::size_t>(n - 1)] = target;
}

}  // namespace listing
