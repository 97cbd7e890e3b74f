// F_CALCUDED's minimums: the personal minimum and the disability of the
// declarant (and of the spouse in a joint set), the joint-declaration
// reduction, and the minimums for descendants and ascendants with their
// shares, the descendants ranked by age.
//
// A person whose birth date is not recorded gets no age increase: the
// increases for 65 and 75 years are never granted on an unknown age.
#include <algorithm>
#include <vector>

#include "calc/law/bases.h"
#include "calc/law/minimums.h"
#include "calc/law/tax_year.h"
#include "calc/money.h"
#include "calc/quota_steps.h"

namespace calc {
namespace {

using money::round_product;

bool higher_autonomous_amounts(int MCOMUNIDAD) { return law::is(MCOMUNIDAD, law::kHigherMinimums); }
bool higher_descendant_ranks(int MCOMUNIDAD) {
  for (law::Community c : law::kHigherDescendantRanks)
    if (law::is(MCOMUNIDAD, c)) return true;
  return false;
}

bool is_any(char code, std::string_view codes) { return codes.find(code) != std::string_view::npos; }
bool disabled(char DIS) { return is_any(DIS, "1234"); }
// Relationships of a child in situations 3, 4, 6 or 7 (unmarried parents,
// shared custody), whose share is halved.
bool shared_relationship(char FAM) { return is_any(FAM, "3467"); }

bool born_by(int birth_year, int age) { return birth_year != 0 && birth_year <= law::last_birth_year_of_age(age); }
bool younger_than(int birth_year, int age) { return birth_year > law::last_birth_year_of_age(age); }

// Disability amounts of one person, with the person's share.
void add_disability(CalcState& s, char DIS, double share) {
  const bool b = higher_autonomous_amounts(s.MCOMUNIDAD);
  auto& c = s.A_LIQUI;
  auto add = [&](double state, double autonomous) {
    c[MINDISEST] += round_product(state, share);
    c[MINDISAUT] += round_product(autonomous, share);
  };
  if (DIS == '1' || DIS == '2') add(law::kDisability, b ? law::kDisabilityBaleares : law::kDisability);
  if (DIS == '3' || DIS == '4') add(law::kDisabilitySevere, b ? law::kDisabilitySevereBaleares : law::kDisabilitySevere);
  if (DIS == '2' || DIS == '3' || DIS == '4') add(law::kAssistance, b ? law::kAssistanceBaleares : law::kAssistance);
}

void add_age(CalcState& s, rt::Date birth) {
  const bool b = higher_autonomous_amounts(s.MCOMUNIDAD);
  auto& c = s.A_LIQUI;
  const int year = year_of(birth);
  if (born_by(year, law::kOver65)) {
    c[MINPEREST] += law::kOver65Increase;
    c[MINPERAUT] += b ? law::kOver65IncreaseBaleares : law::kOver65Increase;
  }
  if (born_by(year, law::kOver75)) {
    c[MINPEREST] += law::kOver75Increase;
    c[MINPERAUT] += b ? law::kOver75IncreaseBaleares : law::kOver75Increase;
  }
}

struct RankedDescendant {
  double share;
  int birth_year;
};

// Reads and adds the amounts of one family; collects the living
// descendants who are ranked afterwards.
class FamilyMinimums {
 public:
  FamilyMinimums(CalcState& s, const SetPerson& who, const FamilyList& list)
      : s_(s), c_(s.A_LIQUI), who_(who), list_(list), P_(who.joint() ? 1.0 : law::kSharedMinimumShare) {}

  xb::Status children() {
    const FamilyRecord& f = list_.family;
    for (int row = 1; row <= kChildRows; ++row) {
      const RelativeRow& r = f.children[row - 1];
      if (!r.present) continue;
      double CB = 0;
      char CO = ' ';
      if (r.CLA == '+') {
        auto stored = list_.person(row + 2);
        if (!stored) return stored.status();
        CB = stored->BASEGEN + stored->BASEESP;
        CO = stored->OBLDEC;
      }
      if ((r.FAM == '3' || r.FAM == '4') && c_[REDCONJUN] == law::kJointReductionSingleParent) c_[REDCONJUN] = 0;
      if (!considered(r)) continue;
      const double S = child_share(r, CB);
      const int year = year_of(r.NAC);
      const bool qualifies = CB <= law::kDescendantIncomeLimit && (CO != '+' || who_.joint()) &&
                             (younger_than(year, law::kDescendantAgeLimit) || disabled(r.DIS)) && S > 0;
      if (!qualifies) continue;
      descendant(r, S);
      under_three(r, S);
      add_disability(s_, r.DIS, S);
    }
    return {};
  }

  void others() {
    for (const RelativeRow& r : list_.family.others) {
      if (!r.present || !considered(r)) continue;
      const double S = other_share(r);
      const int year = year_of(r.NAC);
      if (is_any(r.FAM, "0123467")) {
        if (younger_than(year, law::kDescendantAgeLimit) || disabled(r.DIS)) descendant(r, S);
        under_three(r, S);
      } else if (r.FAM == '5') {
        ascendant(r, S);
      }
      if (r.DIS != ' ') add_disability(s_, r.DIS, S);
    }
  }

  // The living descendants by age, oldest first; those born in the
  // same year keep the order in which they were met.
  void ranked_amounts() {
    std::stable_sort(ranked_.begin(), ranked_.end(),
                     [](const RankedDescendant& a, const RankedDescendant& b) { return a.birth_year < b.birth_year; });
    const bool higher = higher_descendant_ranks(s_.MCOMUNIDAD);
    const int last_rank = static_cast<int>(std::size(law::kDescendantRanks)) - 1;
    for (std::size_t k = 0; k < ranked_.size(); ++k) {
      const law::DescendantRank& rank = law::kDescendantRanks[std::min<std::size_t>(k, last_rank)];
      c_[MINDESEST] += round_product(rank.state, ranked_[k].share);
      c_[MINDESAUT] += round_product(higher ? rank.autonomous_higher : rank.autonomous, ranked_[k].share);
    }
  }

 private:
  bool considered(const RelativeRow& r) const {
    return (who_.joint() && r.CON != '-') || r.CON == who_.MDECLAR || r.CON == '0';
  }

  double child_share(const RelativeRow& r, double CB) const {
    if (shared_relationship(r.FAM)) {
      if (who_.joint() && CB > law::kFullShareIncome) return 1;
      if (who_.joint() || r.CON == who_.MDECLAR) return law::kSharedMinimumShare;
      return 0;
    }
    if ((who_.joint() && r.CON != '-') || r.CON == who_.MDECLAR) return 1;
    return P_;
  }

  double other_share(const RelativeRow& r) const {
    const double K = std::max(r.RED, 0);
    if ((who_.joint() && r.CON != '-') || (r.CON == who_.MDECLAR && !shared_relationship(r.FAM))) return 1 / (1 + K);
    if (r.CON == who_.MDECLAR) return law::kSharedMinimumShare;
    return P_ / (1 + K);
  }

  // A living descendant waits for its rank; one who died in the year gets
  // the base amount with its share.
  void descendant(const RelativeRow& r, double S) {
    if (r.FAL == rt::kEmptyDate) {
      ranked_.push_back({S, year_of(r.NAC)});
      return;
    }
    const double amount = round_product(law::kDescendantBase, S);
    c_[MINDESEST] += amount;
    c_[MINDESAUT] += amount;
  }

  void under_three(const RelativeRow& r, double S) {
    const bool adopted_recently = r.ADO != rt::kEmptyDate && younger_than(year_of(r.ADO), law::kUnderThree);
    if (!younger_than(year_of(r.NAC), law::kUnderThree) && !adopted_recently) return;
    const double amount = round_product(law::kUnderThreeIncrease, S);
    c_[MINDESEST] += amount;
    c_[MINDESAUT] += amount;
  }

  void ascendant(const RelativeRow& r, double S) {
    const int year = year_of(r.NAC);
    if (born_by(year, law::kOver65) || disabled(r.DIS)) {
      c_[MINASCEST] += round_product(law::kAscendantOver65, S);
      c_[MINASCAUT] += round_product(law::kAscendantOver65, S);
    }
    if (born_by(year, law::kOver75) && year_of(r.FAL) != law::kTaxYear) {
      c_[MINASCEST] += round_product(law::kAscendantOver75, S);
      c_[MINASCAUT] += round_product(law::kAscendantOver75, S);
    }
  }

  CalcState& s_;
  Numbered<kLiquiCells>& c_;
  const SetPerson& who_;
  const FamilyList& list_;
  const double P_;
  std::vector<RankedDescendant> ranked_;
};

}  // namespace

void personal_minimum(CalcState& s, const SetPerson& who, const FamilyRecord& family, const StoredResults& person) {
  auto& c = s.A_LIQUI;
  c[MINPEREST] = law::kPersonalMinimum;
  c[MINPERAUT] = law::kPersonalMinimum;
  add_age(s, person.DECLANAC);
  add_disability(s, person.DECLADIS, 1);
  if (!who.joint()) return;
  if (family.CONYUCLA == ' ') c[REDCONJUN] = law::kJointReductionSingleParent;
  if (family.CONYUCLA == '+') {
    c[REDCONJUN] = law::kJointReductionCouple;
    add_age(s, family.CONYUNAC);
    add_disability(s, family.CONYUDIS, 1);
  }
}

xb::Status family_minimums(CalcState& s, const SetPerson& who, const FamilyList& list) {
  FamilyMinimums m(s, who, list);
  if (who.joint() || who.MDECLAR == '1' || who.MDECLAR == '2') {
    if (xb::Status st = m.children(); !st) return st;
    m.others();
  }
  m.ranked_amounts();
  return {};
}

}  // namespace calc
