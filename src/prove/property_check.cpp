#include "prove/property_check.h"

#include <z3++.h>

#include <algorithm>
#include <optional>
#include <string>

#include "ltest/test_file.h"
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
        prevTrigger_(c_.bool_val(false)),
        pending_(c_.bool_val(false)),
        age_(c_.bv_val(0u, AgeBits())) {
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
    for (const Assumption& assumption : assumptions_)
      solver_.add(model_.Before(assumption.Condition, state_, inputs));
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

    switch (property_.What) {
      case Property::Kind::Never:
      case Property::Kind::Reachable:
        return model_.After(property_.Condition, state_);
      case Property::Kind::Always:
        return !model_.After(property_.Condition, state_);
      case Property::Kind::Within:
        break;
    }
    // Whenever the trigger turns true, the answer must come within the scans
    // allowed; the earliest event not yet answered is the one that can fail.
    const z3::expr trigger = model_.After(property_.Trigger, state_);
    const z3::expr answer = model_.After(property_.Condition, state_);
    const z3::expr pending = pending_ || (trigger && !prevTrigger_);
    const z3::expr age = z3::ite(pending_, age_ + c_.bv_val(1u, AgeBits()), c_.bv_val(0u, AgeBits()));
    const z3::expr bad =
        pending && !answer && age == c_.bv_val(static_cast<uint64_t>(property_.Scans), AgeBits());
    pending_ = Keep(at + "p", pending && !answer);
    age_ = Keep(at + "a", age);
    prevTrigger_ = Keep(at + "t", trigger);
    return bad;
  }

  const std::vector<z3::expr>& InputsOf(size_t scan) const { return inputs_[scan - 1]; }

 private:
  unsigned AgeBits() const {
    unsigned bits = 2;
    for (uint64_t limit = static_cast<uint64_t>(property_.Scans) + 1; limit > 1; limit >>= 1) ++bits;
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
  std::vector<std::vector<z3::expr>> inputs_;
  z3::expr prevTrigger_;
  z3::expr pending_;
  z3::expr age_;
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

// Checks |solver| with |assumption|, within what is left of the time.
std::optional<z3::check_result> Check(z3::solver& solver, const z3::expr* assumption,
                                      const CheckLimits& limits) {
  if (limits.Cancel != nullptr && limits.Cancel->load()) return std::nullopt;
  const auto left = limits.Deadline - std::chrono::steady_clock::now();
  if (left <= std::chrono::steady_clock::duration::zero()) return std::nullopt;
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
  solver.set("timeout", static_cast<unsigned>(std::clamp<int64_t>(ms, 1, 1 << 30)));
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

  for (int k = 1; k <= limits.Depth; ++k) {
    const z3::expr bad = fromStart.AddScan();
    if (k == 1 && !assumptions.empty()) {
      const auto any = Check(base, nullptr, limits);
      if (!any || *any == z3::unknown) return Stopped(limits, any ? &base : nullptr);
      if (*any == z3::unsat) return {CheckOutcome::Kind::NoInputs, 0, 0, {}, {}};
    }
    const auto found = Check(base, &bad, limits);
    if (!found || *found == z3::unknown) return Stopped(limits, found ? &base : nullptr);
    if (*found == z3::sat) {
      CheckOutcome outcome;
      outcome.What = CheckOutcome::Kind::Found;
      outcome.Scan = k;
      const z3::model run = base.get_model();
      for (int scan = 1; scan <= k; ++scan) {
        std::vector<bool> values;
        for (const z3::expr& input : fromStart.InputsOf(static_cast<size_t>(scan)))
          values.push_back(run.eval(input, true).is_true());
        outcome.Inputs.push_back(std::move(values));
      }
      return outcome;
    }
    base.add(!bad);

    const z3::expr stepBad = anywhere.AddScan();
    const auto induction = Check(step, &stepBad, limits);
    if (!induction || *induction == z3::unknown)
      return Stopped(limits, induction ? &step : nullptr);
    if (*induction == z3::unsat) return {CheckOutcome::Kind::Excluded, k, 0, {}, {}};
    step.add(!stepBad);
  }
  return {CheckOutcome::Kind::Bounded, limits.Depth, 0, {}, {}};
}

}  // namespace tavrin
