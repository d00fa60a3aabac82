#include "prove/property_check.h"

#include <z3++.h>

#include <algorithm>
#include <optional>
#include <string>

#include "cases/test_file.h"
#include "prove/scan_model.h"

namespace tavrin {
namespace {

// The scans of one search, added one at a time to |solver|: a state of variables
// per scan (only the elements the property needs), the inputs of each scan, the
// assumptions on them, and the state of the property's monitor. |bad| of a scan is
// what the property rules out there.
class Unrolling {
 public:
  Unrolling(const ScanModel& model, const std::vector<bool>& live, const Property& property,
            const std::vector<Assumption>& assumptions, bool fromStart, std::string tag,
            z3::solver& solver)
      : model_(model),
        live_(live),
        property_(property),
        assumptions_(assumptions),
        tag_(std::move(tag)),
        solver_(solver),
        c_(model.Context()),
        initial_(model.Initial()),
        fromStart_(fromStart),
        prevTrigger_(c_.bool_val(false)),
        pending_(c_.bool_val(false)),
        age_(c_.bv_val(0u, AgeBits())),
        valid_(c_.bool_val(true)) {
    if (fromStart) {
      state_ = initial_;
      if (property_.What == Property::Kind::Within)
        prevTrigger_ = model_.After(property_.Trigger, state_);
      return;
    }
    z3::expr_vector invariants(c_);
    state_ = model_.Fresh(tag_ + "s0", invariants);
    for (size_t i = 0; i < state_.size(); ++i)
      if (!live_[i]) state_[i] = initial_[i];
    start_ = state_;
    for (const z3::expr& invariant : invariants) solver_.add(invariant);
    if (property_.What == Property::Kind::Within) {
      prevTrigger_ = c_.bool_const((tag_ + "t0").c_str());
      pending_ = c_.bool_const((tag_ + "p0").c_str());
      age_ = c_.bv_const((tag_ + "a0").c_str(), AgeBits());
      // Without a violation so far, an event still pending is younger than its deadline.
      solver_.add(z3::implies(
          pending_, z3::ult(age_, c_.bv_val(static_cast<uint64_t>(property_.Scans), AgeBits()))));
    }
  }

  // Adds the next scan; gives what the property rules out after it.
  z3::expr AddScan() {
    const int scan = static_cast<int>(inputs_.size()) + 1;
    const std::string at = tag_ + std::to_string(scan);
    std::vector<z3::expr> inputs;
    for (size_t j = 0; j < model_.Inputs().size(); ++j)
      inputs.push_back(c_.bool_const((at + "i" + std::to_string(j)).c_str()));
    // From the start, a run that goes wrong after a scan is a run even where the
    // assumptions leave no inputs for the scans after it: each scan's assumptions
    // bind only what is asked of that scan and later ones, so that the earliest scan
    // that can go wrong is found. From anywhere they bind every scan of the step.
    for (const Assumption& assumption : assumptions_) {
      const z3::expr holds = model_.Before(assumption.Condition, state_, inputs);
      if (fromStart_)
        valid_ = valid_ && holds;
      else
        solver_.add(holds);
    }
    if (fromStart_ && !assumptions_.empty()) valid_ = Keep(at + "v", valid_);
    const StateTerms post = model_.Step(state_, inputs);
    for (size_t i = 0; i < post.size(); ++i) {
      if (!live_[i] || model_.Element(i).Constant) {
        state_[i] = initial_[i];
        continue;
      }
      const std::string name = at + "s" + std::to_string(i);
      const z3::expr next = model_.Element(i).Bits == 0
                                ? c_.bool_const(name.c_str())
                                : c_.bv_const(name.c_str(), model_.Element(i).Bits);
      solver_.add(next == post[i]);
      state_[i] = next;
    }
    inputs_.push_back(std::move(inputs));
    AddBounds(scan);

    switch (property_.What) {
      case Property::Kind::Never:
      case Property::Kind::Reachable:
        return Valid(model_.After(property_.Condition, state_));
      case Property::Kind::Always:
        return Valid(!model_.After(property_.Condition, state_));
      case Property::Kind::Within:
        break;
    }
    // Whenever the trigger turns true, the answer must come within the scans
    // allowed; the earliest event not yet answered is the one that can fail.
    const z3::expr trigger = model_.After(property_.Trigger, state_);
    const z3::expr answer = model_.After(property_.Condition, state_);
    const z3::expr pending = pending_ || (trigger && !prevTrigger_);
    const z3::expr age =
        z3::ite(pending_, age_ + c_.bv_val(1u, AgeBits()), c_.bv_val(0u, AgeBits()));
    const z3::expr bad =
        pending && !answer && age == c_.bv_val(static_cast<uint64_t>(property_.Scans), AgeBits());
    pending_ = Keep(at + "p", pending && !answer);
    age_ = Keep(at + "a", age);
    prevTrigger_ = Keep(at + "t", trigger);
    return Valid(bad);
  }

  const std::vector<z3::expr>& InputsOf(size_t scan) const { return inputs_[scan - 1]; }

  // The assumptions of every scan added so far hold (always true from anywhere,
  // where they are stated outright).
  const z3::expr& Valid() const { return valid_; }

 private:
  // An elapsed value grows by one a scan at most: from the start of a run it is at
  // most the number of scans, from a state of which nothing is known at most its
  // value there plus the scans since. Implied by the scans, and stated for the
  // solver, which would otherwise have to count the steps of the adders itself.
  void AddBounds(int scan) {
    for (size_t i = 0; i < state_.size(); ++i) {
      const StateElement& element = model_.Element(i);
      if (!live_[i] || element.Constant ||
          (element.Kind != ElementKind::TimerElapsed &&
           element.Kind != ElementKind::CounterElapsed))
        continue;
      if (static_cast<uint32_t>(scan) >= element.Limit) continue;  // says nothing more
      if (start_.empty()) {
        solver_.add(z3::ule(state_[i], c_.bv_val(static_cast<unsigned>(scan), element.Bits)));
      } else {
        const z3::expr wide = z3::zext(state_[i], 1);
        solver_.add(z3::ule(wide, z3::zext(start_[i], 1) +
                                      c_.bv_val(static_cast<unsigned>(scan), element.Bits + 1)));
      }
    }
  }

  z3::expr Valid(const z3::expr& bad) const {
    return fromStart_ && !assumptions_.empty() ? valid_ && bad : bad;
  }

  unsigned AgeBits() const {
    unsigned bits = 2;
    for (uint64_t limit = static_cast<uint64_t>(property_.Scans) + 1; limit > 1; limit >>= 1)
      ++bits;
    return bits;
  }

  z3::expr Keep(const std::string& name, const z3::expr& value) {
    const z3::expr kept = value.is_bool() ? c_.bool_const(name.c_str())
                                          : c_.bv_const(name.c_str(), value.get_sort().bv_size());
    solver_.add(kept == value);
    return kept;
  }

  const ScanModel& model_;
  const std::vector<bool>& live_;
  const Property& property_;
  const std::vector<Assumption>& assumptions_;
  std::string tag_;
  z3::solver& solver_;
  z3::context& c_;
  StateTerms initial_;
  StateTerms state_;
  StateTerms start_;  // the first state of a search from anywhere; empty from the start
  std::vector<std::vector<z3::expr>> inputs_;
  bool fromStart_;
  z3::expr prevTrigger_;
  z3::expr pending_;
  z3::expr age_;
  z3::expr valid_;
};

// What stopped a check that gave no answer.
CheckOutcome Stopped(const CheckLimits& limits, const z3::solver* solver) {
  CheckOutcome outcome;
  if (limits.Cancel != nullptr && limits.Cancel->load()) {
    outcome.What = CheckOutcome::Kind::Cancelled;
  } else if (std::chrono::steady_clock::now() >= limits.Deadline) {
    outcome.What = CheckOutcome::Kind::TimeLimit;
  } else {
    outcome.What = CheckOutcome::Kind::SolverGaveUp;
    if (solver != nullptr) outcome.Reason = solver->reason_unknown();
  }
  return outcome;
}

// Checks |solver| with |assumption|, unless the time is up or the job cancelled
// already. (Whoever runs the check interrupts it when either happens meanwhile.)
std::optional<z3::check_result> Check(z3::solver& solver, const z3::expr* assumption,
                                      const CheckLimits& limits) {
  if (limits.Cancel != nullptr && limits.Cancel->load()) return std::nullopt;
  if (std::chrono::steady_clock::now() >= limits.Deadline) return std::nullopt;
  z3::expr_vector assumptions(solver.ctx());
  if (assumption != nullptr) assumptions.push_back(*assumption);
  return solver.check(assumptions);
}

}  // namespace

CheckOutcome CheckProperty(const ScanModel& model, const Property& property,
                           const std::vector<Assumption>& assumptions, const CheckLimits& limits) {
  z3::context& c = model.Context();
  // Only what the property and the assumptions read, and what that depends on.
  std::vector<bool> live(model.Size(), false);
  model.MarkRead(property.Condition, false, live);
  if (property.What == Property::Kind::Within) model.MarkRead(property.Trigger, false, live);
  for (const Assumption& assumption : assumptions) model.MarkRead(assumption.Condition, true, live);
  model.Close(live);

  z3::solver base(c, "QF_BV");
  z3::solver step(c, "QF_BV");
  Unrolling fromStart(model, live, property, assumptions, true, "b", base);
  Unrolling anywhere(model, live, property, assumptions, false, "k", step);

  // The scans are added in growing rounds: every scan at first, where most answers
  // lie, then half as many again each round, so that a deep search costs a few
  // checks rather than one per scan. After round B, no run of up to B scans from
  // the start goes wrong, and the induction has tried B scans from anywhere.
  std::vector<z3::expr> bad;  // per scan from the start, from 1
  int covered = 0;
  for (int bound = 1;; bound = bound < 4 ? bound + 1 : bound + bound / 2) {
    bound = std::min(bound, limits.Depth);
    z3::expr_vector round(c);
    for (int scan = covered + 1; scan <= bound; ++scan) {
      bad.push_back(fromStart.AddScan());
      round.push_back(bad.back());
      if (scan == 1 && !assumptions.empty()) {
        const auto any = Check(base, &fromStart.Valid(), limits);
        if (!any || *any == z3::unknown) return Stopped(limits, any ? &base : nullptr);
        if (*any == z3::unsat) return {CheckOutcome::Kind::NoInputs, 0, 0, {}, {}};
      }
    }
    const z3::expr anyBad = z3::mk_or(round);
    const auto found = Check(base, &anyBad, limits);
    if (!found || *found == z3::unknown) return Stopped(limits, found ? &base : nullptr);
    if (*found == z3::sat) {
      // The first scan of the round that can go wrong: halving the scans still open.
      int low = covered + 1, high = bound;
      while (low < high) {
        const int middle = (low + high) / 2;
        z3::expr_vector early(c);
        for (int scan = low; scan <= middle; ++scan) early.push_back(bad[scan - 1]);
        const z3::expr earlyBad = z3::mk_or(early);
        const auto first = Check(base, &earlyBad, limits);
        if (!first || *first == z3::unknown) return Stopped(limits, first ? &base : nullptr);
        if (*first == z3::sat) {
          high = middle;
        } else {
          for (int scan = low; scan <= middle; ++scan) base.add(!bad[scan - 1]);
          low = middle + 1;
        }
      }
      const auto last = Check(base, &bad[low - 1], limits);
      if (!last || *last != z3::sat) return Stopped(limits, last ? &base : nullptr);
      CheckOutcome outcome;
      outcome.What = CheckOutcome::Kind::Found;
      outcome.Scan = low;
      const z3::model run = base.get_model();
      for (int scan = 1; scan <= low; ++scan) {
        std::vector<bool> values;
        for (const z3::expr& input : fromStart.InputsOf(static_cast<size_t>(scan)))
          values.push_back(run.eval(input, true).is_true());
        outcome.Inputs.push_back(std::move(values));
      }
      return outcome;
    }
    for (const z3::expr& none : round) base.add(!none);
    if (!limits.Induction) {
      covered = bound;
      if (bound == limits.Depth) return {CheckOutcome::Kind::Bounded, limits.Depth, 0, {}, {}};
      continue;
    }

    // Induction: a run of |bound| scans from any state, right in every scan but the
    // last, is right in the last one too. With the runs from the start right up to
    // scan |bound|, the property then holds after every scan.
    z3::expr last = c.bool_val(false);
    for (int scan = covered + 1; scan <= bound; ++scan) {
      if (scan > covered + 1) step.add(!last);
      last = anywhere.AddScan();
    }
    const auto induction = Check(step, &last, limits);
    if (!induction || *induction == z3::unknown)
      return Stopped(limits, induction ? &step : nullptr);
    if (*induction == z3::unsat) return {CheckOutcome::Kind::Excluded, bound, 0, {}, {}};
    step.add(!last);
    covered = bound;
    if (bound == limits.Depth) return {CheckOutcome::Kind::Bounded, limits.Depth, 0, {}, {}};
  }
}

}  // namespace tavrin
