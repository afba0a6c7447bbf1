#pragma once
// Bounds on the numbers the battle's data files give: gold, counts and times stay far enough
// from the limits of an int that sums and products of them cannot overflow.

namespace game {

// Gold: prices, incomes, bag sizes, the gold of a mine.
inline constexpr int kMaxGoldAmount = 10'000'000;

}  // namespace game
