#include "core/keywords.h"

#include <array>

namespace numerology::internal {

namespace {

struct keywords_entry {
  keyword_kind kind;
  std::int8_t number;
  std::string_view words;
};

constexpr std::array<keywords_entry, 44> keyword_table = {{
    {keyword_kind::number, 0, "open choice, potential, no single pull"},
    {keyword_kind::number, 1, "independence, leadership, beginnings"},
    {keyword_kind::number, 2, "cooperation, tact, partnership"},
    {keyword_kind::number, 3, "expression, creativity, joy"},
    {keyword_kind::number, 4, "order, hard work, stability"},
    {keyword_kind::number, 5, "freedom, change, adventure"},
    {keyword_kind::number, 6, "care, family, responsibility"},
    {keyword_kind::number, 7, "analysis, solitude, wisdom"},
    {keyword_kind::number, 8, "ambition, authority, material success"},
    {keyword_kind::number, 9, "compassion, completion, generosity"},
    {keyword_kind::number, 11, "intuition, inspiration, idealism"},
    {keyword_kind::number, 22, "master builder, vision, achievement"},
    {keyword_kind::number, 33, "master teacher, service, healing"},
    {keyword_kind::karmic_debt, 13, "effort, patience, no shortcuts"},
    {keyword_kind::karmic_debt, 14, "moderation, self-control, steady change"},
    {keyword_kind::karmic_debt, 16, "humility, rebuilding, inner growth"},
    {keyword_kind::karmic_debt, 19, "self-reliance, fair use of power"},
    {keyword_kind::karmic_lesson, 1, "initiative, confidence, own decisions"},
    {keyword_kind::karmic_lesson, 2, "patience, cooperation, detail"},
    {keyword_kind::karmic_lesson, 3,
     "self-expression, optimism, sharing ideas"},
    {keyword_kind::karmic_lesson, 4, "order, routine, steady work"},
    {keyword_kind::karmic_lesson, 5, "adapting, new things, letting go"},
    {keyword_kind::karmic_lesson, 6, "commitment, duty, caring for others"},
    {keyword_kind::karmic_lesson, 7, "reflection, trust, looking inward"},
    {keyword_kind::karmic_lesson, 8, "money, authority, practical sense"},
    {keyword_kind::karmic_lesson, 9, "tolerance, open mind, compassion"},
    {keyword_kind::chaldean, 1, "will, creative force, standing out"},
    {keyword_kind::chaldean, 2, "imagination, gentleness, feeling"},
    {keyword_kind::chaldean, 3, "ambition, discipline, rising"},
    {keyword_kind::chaldean, 4, "independence, reform, own views"},
    {keyword_kind::chaldean, 5, "quick wit, versatility, travel"},
    {keyword_kind::chaldean, 6, "love, beauty, harmony"},
    {keyword_kind::chaldean, 7, "intuition, dreams, the unseen"},
    {keyword_kind::chaldean, 8, "endurance, fate, hard-won success"},
    {keyword_kind::chaldean, 9, "energy, courage, fight"},
    // What a digit missing from the birth date is read as asking for.
    {keyword_kind::grid_missing, 1, "speaking up, putting feelings in words"},
    {keyword_kind::grid_missing, 2, "sensitivity, intuition, patience"},
    {keyword_kind::grid_missing, 3, "imagination, planning, memory"},
    {keyword_kind::grid_missing, 4, "order, method, practical sense"},
    {keyword_kind::grid_missing, 5, "balance, steadiness, will"},
    {keyword_kind::grid_missing, 6, "home, family, care for others"},
    {keyword_kind::grid_missing, 7, "learning from loss, faith, inner calm"},
    {keyword_kind::grid_missing, 8, "detail, method, follow-through"},
    {keyword_kind::grid_missing, 9, "ideals, ambition, humanity"},
}};

}  // namespace

std::string_view keywords_of(keyword_kind kind, std::int32_t number) {
  for (const keywords_entry& entry : keyword_table) {
    if (entry.kind == kind && entry.number == number) return entry.words;
  }
  return {};
}

}  // namespace numerology::internal
