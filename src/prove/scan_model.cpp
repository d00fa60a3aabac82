/*
 * Builds a symbolic image of one scan of the decoded program in Z3. The state is a vector of
 * elements: relay flags, timer and counter elapsed values, counter input edges and clears, the END
 * dividers and shown relays, and a sample of S0. Step turns one state and the scan's inputs into
 * the next by running the ops over terms. The constructor first finds which elements exist, which
 * never change and how many bits each value needs, then steps once over free variables to record
 * what each element's next value reads. Initial and Fresh give the start of a run and an unknown
 * state with range invariants; After and Before read conditions on a state, and MarkRead with
 * Close give the elements a condition depends on across any number of scans.
 */
#include "prove/scan_model.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "expr/expression.h"
#include "model/io_number.h"
#include "sim/device_state.h"

namespace tavrin {
namespace {

// Elapsed values and END counters are at most this wide; narrower widths are chosen per element in
// the constructor.
constexpr unsigned kValueBits = 16;
constexpr int kS000 = kProveFlagS;
constexpr int kFlagS01E = kProveFlagS + kS01E;
constexpr int kFlagS01F = kProveFlagS + kS01F;

// Connectives that fold constants away, so that the stack's and the master
// control's usual values (off, on) leave no terms behind.
z3::expr And(const z3::expr& a, const z3::expr& b) {
  // For example, And(false, x) gives false and And(x, true) gives x, so a rung under the master
  // control's initial on adds no conjunct.
  if (a.is_false() || b.is_true()) return a;
  if (a.is_true() || b.is_false()) return b;
  return a && b;
}

z3::expr Or(const z3::expr& a, const z3::expr& b) {
  if (a.is_true() || b.is_false()) return a;
  if (a.is_false() || b.is_true()) return b;
  return a || b;
}

z3::expr Not(const z3::expr& a) {
  if (a.is_true()) return a.ctx().bool_val(false);
  if (a.is_false()) return a.ctx().bool_val(true);
  return !a;
}

// z3::eq compares terms structurally, so equal branches skip the ite, and a constant condition
// picks its branch outright.
z3::expr Ite(const z3::expr& condition, const z3::expr& then, const z3::expr& otherwise) {
  if (condition.is_true()) return then;
  if (condition.is_false()) return otherwise;
  if (z3::eq(then, otherwise)) return then;
  return z3::ite(condition, then, otherwise);
}

// The number is made kValueBits wide, and every ordering comparison is unsigned.
z3::expr Compare(const z3::expr& value, CompareOp op, int32_t number) {
  const z3::expr n = value.ctx().bv_val(static_cast<unsigned>(number), kValueBits);
  switch (op) {
    case CompareOp::Eq:
      return value == n;
    case CompareOp::Ne:
      return value != n;
    case CompareOp::Lt:
      return z3::ult(value, n);
    case CompareOp::Le:
      return z3::ule(value, n);
    case CompareOp::Gt:
      return z3::ugt(value, n);
    case CompareOp::Ge:
      return z3::uge(value, n);
  }
  return value.ctx().bool_val(false);
}

// Gives the position among the first kSpecialShownCount shown relay names, or -1. These names are
// read from shownElement_, not from a flag.
int ShownIndex(std::u16string_view device) {
  for (int i = 0; i < kSpecialShownCount; ++i)
    if (device == kShownRelayNames[static_cast<size_t>(i)]) return i;
  return -1;
}

}  // namespace

// Maps a device to the model's single flag numbering, where M, S, T and C each have a range
// starting at kProveFlagM/S/T/C. An empty name, another letter, an M index of 2048 or more, or an
// S, T or C index of 128 or more gives -1.
int ProveFlagOf(std::u16string_view device) {
  if (device.empty()) return -1;
  const int index = DeviceIndex(device);
  switch (device[0]) {
    case u'M':
      return index < 2048 ? kProveFlagM + index : -1;
    case u'S':
      return index < 128 ? kProveFlagS + index : -1;
    case u'T':
      return index < 128 ? kProveFlagT + index : -1;
    case u'C':
      return index < 128 ? kProveFlagC + index : -1;
    default:
      return -1;
  }
}

ScanModel::ScanModel(z3::context& context, const SimCode& code, std::vector<int> inputs,
                     const std::vector<const Expression*>& conditions)
    : context_(context),
      code_(code),
      inputs_(std::move(inputs)),
      flagElement_(kProveFlagNone + 1, -1),
      inputOfFlag_(kProveFlagNone + 1, -1) {
  // In these tables, -1 means the timer or counter has no element.
  std::fill(std::begin(timerElement_), std::end(timerElement_), -1);
  std::fill(std::begin(counterElement_), std::end(counterElement_), -1);
  std::fill(std::begin(prevInElement_), std::end(prevInElement_), -1);
  std::fill(std::begin(clearElement_), std::end(clearElement_), -1);

  // What the scan writes, and so what is not a constant.
  std::vector<bool> flagWritten(kProveFlagNone + 1, false);
  bool timerWritten[128] = {}, counterWritten[128] = {}, clearWritten[128] = {};
  bool hasEnd = false, hasTimer = false;
  for (const SimOp& op : code_.Ops) {
    switch (op.Kind) {
      case SimOpKind::Out:
      case SimOpKind::Set:
      case SimOpKind::Res:
        flagWritten[op.Offset] = true;
        break;
      case SimOpKind::OutT:
        flagWritten[kProveFlagT + op.Index] = true;
        timerWritten[op.Index] = hasTimer = true;
        break;
      case SimOpKind::OutC:
        flagWritten[kProveFlagC + op.Index] = true;
        counterWritten[op.Index] = true;
        break;
      case SimOpKind::ClrC:
        clearWritten[op.Index] = true;
        break;
      // Step's END updates the shown S relays, so they count as written and never become
      // constants.
      case SimOpKind::End:
        hasEnd = true;
        for (int relay : kShownRelays) flagWritten[static_cast<size_t>(kProveFlagS + relay)] = true;
        break;
      default:
        break;
    }
  }
  // Inputs change from outside at every scan, so they are not constants even when no op writes
  // them. inputOfFlag_ maps each input flag back to its position in inputs_.
  for (size_t i = 0; i < inputs_.size(); ++i) {
    flagWritten[static_cast<size_t>(inputs_[i])] = true;
    inputOfFlag_[static_cast<size_t>(inputs_[i])] = static_cast<int>(i);
  }

  // Creates each flag's element at most once. kProveFlagNone, the number an absent operand reads,
  // never gets one. Constant follows flagWritten, so an unwritten flag keeps its initial value in
  // every scan.
  auto flag = [&](int number) {
    int& element = flagElement_[static_cast<size_t>(number)];
    if (element < 0 && number != kProveFlagNone) {
      element = AddElement(ElementKind::Flag, number, 0);
      elements_[static_cast<size_t>(element)].Constant = !flagWritten[static_cast<size_t>(number)];
    }
  };
  // The elapsed values the conditions read keep all 16 bits; the others count only
  // up to the highest preset of their timer or counter (0 when every preset is
  // beyond reach), which is all that the contacts tell apart.
  bool timerRead[128] = {}, counterRead[128] = {};
  for (const Expression* condition : conditions) {
    for (const ExprNode& node : condition->Nodes()) {
      if (node.Kind != ExprKind::Elapsed) continue;
      const int number = ProveFlagOf(node.Device);
      // Counter numbers are tested first because they lie above the timer numbers.
      if (number >= kProveFlagC)
        counterRead[number - kProveFlagC] = true;
      else if (number >= kProveFlagT)
        timerRead[number - kProveFlagT] = true;
    }
  }
  // For each timer and counter, the highest preset no larger than kElapsedLimit; a larger preset
  // can never be reached, so it is skipped.
  uint32_t timerTop[128] = {}, counterTop[128] = {};
  for (const SimOp& op : code_.Ops) {
    if (op.Preset > kElapsedLimit) continue;
    if (op.Kind == SimOpKind::OutT) timerTop[op.Index] = std::max(timerTop[op.Index], op.Preset);
    if (op.Kind == SimOpKind::OutC)
      counterTop[op.Index] = std::max(counterTop[op.Index], op.Preset);
  }
  auto limitOf = [&](ElementKind kind, int index) -> uint32_t {
    if (kind == ElementKind::TimerElapsed)
      return timerRead[index] ? kElapsedLimit : timerTop[index];
    return counterRead[index] ? kElapsedLimit : counterTop[index];
  };
  // The width is the least number of bits, at least 1 and at most kValueBits, that holds the
  // limit: a limit of 5 (binary 101) takes 3 bits, and a limit of 0 takes 1. Passing bits 0 makes
  // a Boolean element with limit 0.
  auto value = [&](int(&table)[128], ElementKind kind, int index, unsigned bits, bool written) {
    if (table[index] >= 0) return;
    uint32_t limit = 0;
    if (bits != 0) {
      limit = limitOf(kind, index);
      bits = 1;
      while (bits < kValueBits && (limit >> bits) != 0) ++bits;
    }
    table[index] = AddElement(kind, index, bits, limit);
    elements_[static_cast<size_t>(table[index])].Constant = !written;
  };

  // Elements are numbered in the order they are made: inputs first, then the program's in op
  // order, then END's and S0's, then those only the conditions name.
  for (int number : inputs_) flag(number);
  for (const SimOp& op : code_.Ops) {
    switch (op.Kind) {
      case SimOpKind::Load:
      case SimOpKind::Combine:
        for (uint32_t t = 0; t < op.Count; ++t)
          flag(static_cast<int>(code_.Terms[op.Offset + t].Offset));
        break;
      case SimOpKind::Out:
      case SimOpKind::Set:
      case SimOpKind::Res:
        flag(static_cast<int>(op.Offset));
        break;
      case SimOpKind::OutT:
        flag(kProveFlagT + op.Index);
        // A timer's elapsed value is always written by its OUT T. A counter's is written only
        // where an OUT C exists, so for a counter that is only cleared it stays constant.
        value(timerElement_, ElementKind::TimerElapsed, op.Index, kValueBits, true);
        break;
      case SimOpKind::OutC:
      case SimOpKind::ClrC:
        flag(kProveFlagC + op.Index);
        value(counterElement_, ElementKind::CounterElapsed, op.Index, kValueBits,
              counterWritten[op.Index]);
        value(prevInElement_, ElementKind::CounterPrevIn, op.Index, 0, counterWritten[op.Index]);
        value(clearElement_, ElementKind::CounterClear, op.Index, 0, clearWritten[op.Index]);
        break;
      default:
        break;
    }
  }
  if (hasEnd) {
    for (int relay : kShownRelays) flag(kProveFlagS + relay);
    // There are four END counters, one per divider, made at full width; Fresh bounds them below
    // their moduli.
    for (int i = 0; i < 4; ++i) countElement_[i] = AddElement(ElementKind::EndCount, i, kValueBits);
  }
  // All seven shown elements always exist, so ElementOfBit can return one for any shown name.
  // Without END they keep their initial values.
  for (int i = 0; i < 7; ++i) {
    shownElement_[i] = AddElement(ElementKind::Shown, i, 0);
    elements_[static_cast<size_t>(shownElement_[i])].Constant = !hasEnd;
  }
  // Timers count on changes of S0, so any timer brings in the S0 flag and a sample of it. The
  // sample can change only if S0 can.
  if (hasTimer) {
    flag(kS000);
    s0Element_ = AddElement(ElementKind::S0Now, 0, 0);
    elements_[static_cast<size_t>(s0Element_)].Constant =
        elements_[static_cast<size_t>(flagElement_[kS000])].Constant;
  }
  for (const Expression* condition : conditions) {
    for (const ExprNode& node : condition->Nodes()) {
      // Shown names are skipped here because they are read from shownElement_, not from an S flag.
      if (node.Kind == ExprKind::Bit && ShownIndex(node.Device) < 0) {
        flag(ProveFlagOf(node.Device));
      } else if (node.Kind == ExprKind::Elapsed) {
        const int number = ProveFlagOf(node.Device);
        if (number >= kProveFlagC) {
          const int index = number - kProveFlagC;
          value(counterElement_, ElementKind::CounterElapsed, index, kValueBits,
                counterWritten[index]);
        } else if (number >= kProveFlagT) {
          const int index = number - kProveFlagT;
          // An elapsed value that only a condition names, with no OUT T or OUT C behind it, gets
          // an element that stays constant.
          value(timerElement_, ElementKind::TimerElapsed, index, kValueBits, timerWritten[index]);
        }
      }
    }
  }

  // One scan over a variable per element: what each next value reads.
  StateTerms pre;
  // Constant elements enter as their initial values, so they add no variable and no dependency.
  // elementOfTerm maps each variable's term id back to its element.
  const StateTerms initial = Initial();
  std::unordered_map<unsigned, int> elementOfTerm;
  for (size_t i = 0; i < elements_.size(); ++i) {
    const StateElement& element = elements_[i];
    if (element.Constant) {
      pre.push_back(initial[i]);
      continue;
    }
    const std::string name = "d" + std::to_string(i);
    pre.push_back(element.Bits == 0 ? context_.bool_const(name.c_str())
                                    : context_.bv_const(name.c_str(), element.Bits));
    elementOfTerm[pre.back().id()] = static_cast<int>(i);
  }
  // Inputs get fresh variables that are not in elementOfTerm, so they are leaves that are never
  // recorded: each scan's input carries nothing over from the last.
  std::vector<z3::expr> freeInputs;
  for (size_t i = 0; i < inputs_.size(); ++i)
    freeInputs.push_back(context_.bool_const(("di" + std::to_string(i)).c_str()));
  const StateTerms post = Step(pre, freeInputs);
  dependsOn_.resize(elements_.size());
  // Walks each next-value term as a DAG, visiting each sub-term id once, and records every element
  // variable among its leaves. For OUT M1 fed by M0 or M1, neither being an input, the dependsOn_
  // entry for M1 holds both.
  for (size_t i = 0; i < elements_.size(); ++i) {
    if (elements_[i].Constant) continue;
    std::unordered_set<unsigned> seen;
    std::vector<z3::expr> todo{post[i]};
    while (!todo.empty()) {
      const z3::expr term = todo.back();
      todo.pop_back();
      if (!seen.insert(term.id()).second) continue;
      if (!term.is_app()) continue;
      const unsigned count = term.num_args();
      if (count == 0) {
        const auto found = elementOfTerm.find(term.id());
        if (found != elementOfTerm.end()) dependsOn_[i].push_back(found->second);
        continue;
      }
      for (unsigned a = 0; a < count; ++a) todo.push_back(term.arg(a));
    }
  }
}

// Every element starts as non-constant; callers set Constant afterwards.
int ScanModel::AddElement(ElementKind kind, int index, unsigned bits, uint32_t limit) {
  elements_.push_back({kind, index, bits, false, limit});
  return static_cast<int>(elements_.size() - 1);
}

// At the start of a run, every value is 0 and every Boolean is off, except flags S01E and S01F,
// which start on. Step's END sets S01E off and S01F on.
StateTerms ScanModel::Initial() const {
  StateTerms state;
  state.reserve(elements_.size());
  for (const StateElement& element : elements_) {
    if (element.Bits != 0) {
      state.push_back(context_.bv_val(0u, element.Bits));
    } else {
      const bool on = element.Kind == ElementKind::Flag &&
                      (element.Index == kFlagS01E || element.Index == kFlagS01F);
      state.push_back(context_.bool_val(on));
    }
  }
  return state;
}

// Gives an unknown state for induction. Each non-constant element becomes a variable named tag_i,
// and constants keep their initial values since no scan changes them. The invariants added rule
// out values no run can hold: END counters at or above their modulus, and elapsed values above
// Limit when the width leaves room. With Limit 5 in 3 bits, elapsed ≤ 5 is added; with Limit 7 in
// 3 bits, nothing is needed.
StateTerms ScanModel::Fresh(const std::string& tag, z3::expr_vector& invariants) const {
  StateTerms state = Initial();
  for (size_t i = 0; i < elements_.size(); ++i) {
    const StateElement& element = elements_[i];
    if (element.Constant) continue;
    const std::string name = tag + "_" + std::to_string(i);
    state[i] = element.Bits == 0 ? context_.bool_const(name.c_str())
                                 : context_.bv_const(name.c_str(), element.Bits);
    if (element.Kind == ElementKind::EndCount)
      invariants.push_back(z3::ult(
          state[i],
          context_.bv_val(static_cast<unsigned>(kDividerModuli[element.Index]), element.Bits)));
    if ((element.Kind == ElementKind::TimerElapsed ||
         element.Kind == ElementKind::CounterElapsed) &&
        element.Limit + 1 < (1u << element.Bits))
      invariants.push_back(z3::ule(state[i], context_.bv_val(element.Limit, element.Bits)));
  }
  return state;
}

StateTerms ScanModel::Step(const StateTerms& pre, const std::vector<z3::expr>& inputs) const {
  z3::context& c = context_;
  StateTerms cur = pre;
  // Inputs replace their flags before any op runs, so the program reads the values given for this
  // scan.
  for (size_t i = 0; i < inputs_.size(); ++i)
    cur[static_cast<size_t>(flagElement_[static_cast<size_t>(inputs_[i])])] = inputs[i];
  const z3::expr off = c.bool_val(false);
  const z3::expr on = c.bool_val(true);
  auto flagTerm = [&](uint32_t number) -> z3::expr& {
    return cur[static_cast<size_t>(flagElement_[number])];
  };
  auto read = [&](uint32_t number) -> z3::expr {
    return number == kProveFlagNone ? off : flagTerm(number);
  };

  // S0Now holds S0 as it stood when the previous scan began, and s0Changed is true when S0 differs
  // now. Timers count only then; with a constant sample it stays off, and no timer ever advances.
  z3::expr s0Changed = off;
  if (s0Element_ >= 0) {
    z3::expr& sample = cur[static_cast<size_t>(s0Element_)];
    const z3::expr now = flagTerm(kS000);
    if (!elements_[static_cast<size_t>(s0Element_)].Constant) s0Changed = sample != now;
    sample = now;
  }

  z3::expr rg = off;
  z3::expr mc = on;
  // The stack holds eight entries: a push drops the deepest entry and a pop refills with off, so
  // its length never changes.
  std::vector<z3::expr> stack(8, off);
  auto evaluate = [&](const SimTerm* term, const SimTerm* end, z3::expr result) {
    for (; term != end; ++term) {
      const z3::expr v = term->Invert ? Not(read(term->Offset)) : read(term->Offset);
      result = term->Or ? Or(result, v) : And(result, v);
    }
    return result;
  };
  auto pop = [&] {
    z3::expr top = stack.front();
    stack.erase(stack.begin());
    stack.push_back(off);
    return top;
  };

  auto number = [&](uint32_t value, const z3::expr& like) {
    return c.bv_val(value, like.get_sort().bv_size());
  };
  // Whether an elapsed value of |element| has reached |preset|.
  auto reached = [&](uint32_t preset, const z3::expr& elapsed, int element) {
    // A preset above the element's limit is never reached, and preset 0 is reached at once. Any
    // other preset is compared at the element's own width.
    if (preset > elements_[static_cast<size_t>(element)].Limit) return off;
    if (preset == 0) return on;
    return z3::ule(number(preset, elapsed), elapsed);
  };

  for (const SimOp& op : code_.Ops) {
    switch (op.Kind) {
      case SimOpKind::Load: {
        stack.insert(stack.begin(), rg);
        stack.pop_back();
        const SimTerm* first = code_.Terms.data() + op.Offset;
        const z3::expr load = first->Invert ? Not(read(first->Offset)) : read(first->Offset);
        rg = evaluate(first + 1, first + op.Count, load);
        break;
      }
      case SimOpKind::Combine: {
        const SimTerm* first = code_.Terms.data() + op.Offset;
        rg = evaluate(first, first + op.Count, rg);
        break;
      }
      case SimOpKind::AndStack:
        rg = And(pop(), rg);
        break;
      case SimOpKind::OrStack:
        rg = Or(pop(), rg);
        break;
      case SimOpKind::Out:
        flagTerm(op.Offset) = And(rg, mc);
        break;
      case SimOpKind::Set:
        flagTerm(op.Offset) = Or(flagTerm(op.Offset), And(rg, mc));
        break;
      case SimOpKind::Res:
        flagTerm(op.Offset) = And(flagTerm(op.Offset), Not(And(rg, mc)));
        break;
      case SimOpKind::OutT: {
        const z3::expr input = And(rg, mc);
        const int element = timerElement_[op.Index];
        z3::expr& elapsed = cur[static_cast<size_t>(element)];
        const uint32_t limit = elements_[static_cast<size_t>(element)].Limit;
        // Counting stops at Limit, so the value never wraps: with Limit 5, an elapsed value of 5
        // stays 5 while the input holds. When the input drops, elapsed returns to 0.
        const z3::expr counted = Ite(And(s0Changed, elapsed != number(limit, elapsed)),
                                     elapsed + number(1, elapsed), elapsed);
        elapsed = Ite(input, counted, number(0, elapsed));
        // The contact needs the input as well as the count reached in this same scan.
        flagTerm(kProveFlagT + op.Index) = And(input, reached(op.Preset, counted, element));
        break;
      }
      case SimOpKind::OutC: {
        const z3::expr input = And(rg, mc);
        const int element = counterElement_[op.Index];
        z3::expr& elapsed = cur[static_cast<size_t>(element)];
        z3::expr& prevIn = cur[static_cast<size_t>(prevInElement_[op.Index])];
        // clear is the clear element as it stands now. It was set by a ClrC earlier in this scan,
        // or carried from the last scan when the ClrC comes later in the program.
        const z3::expr clear = cur[static_cast<size_t>(clearElement_[op.Index])];
        const uint32_t limit = elements_[static_cast<size_t>(element)].Limit;
        // A counter advances on a rising input (off last scan, on now) while below Limit, and a
        // set clear wins over counting. Its contact follows the count alone, not the input.
        const z3::expr rising = And(And(Not(prevIn), input), elapsed != number(limit, elapsed));
        elapsed =
            Ite(clear, number(0, elapsed), Ite(rising, elapsed + number(1, elapsed), elapsed));
        flagTerm(kProveFlagC + op.Index) = reached(op.Preset, elapsed, element);
        prevIn = input;
        break;
      }
      case SimOpKind::ClrC:
        cur[static_cast<size_t>(clearElement_[op.Index])] = And(rg, mc);
        break;
      case SimOpKind::Mcs:
        // The master control narrows with each MCS and is restored in full by MCR; every write
        // above is gated by it.
        mc = And(mc, rg);
        break;
      case SimOpKind::Mcr:
        mc = on;
        break;
      case SimOpKind::End: {
        // Shown elements take the S flags before the toggles below, so they hold the values this
        // scan saw.
        for (size_t i = 0; i < kShownRelays.size(); ++i)
          cur[static_cast<size_t>(shownElement_[i])] =
              flagTerm(static_cast<uint32_t>(kProveFlagS + kShownRelays[i]));
        z3::expr& s010 = flagTerm(static_cast<uint32_t>(kProveFlagS + kS010));
        s010 = Not(s010);
        // Each divider counts scans modulo its modulus and toggles its S relay when the count
        // wraps to 0. With modulus 10, a count of 9 becomes 0 and the relay flips, once every 10
        // scans.
        for (size_t i = 0; i < kDividerModuli.size(); ++i) {
          z3::expr& count = cur[static_cast<size_t>(countElement_[i])];
          const z3::expr zero = number(0, count);
          count = Ite(count == number(static_cast<unsigned>(kDividerModuli[i]) - 1, count), zero,
                      count + number(1, count));
          z3::expr& divider = flagTerm(static_cast<uint32_t>(kProveFlagS + kShownRelays[i + 1]));
          divider = Ite(count == zero, Not(divider), divider);
        }
        flagTerm(kFlagS01E) = off;
        flagTerm(kFlagS01F) = on;
        break;
      }
      case SimOpKind::Nop:
        break;
    }
  }
  // A constant stays what it was, whatever the scan did to the copy of it.
  for (size_t i = 0; i < elements_.size(); ++i)
    if (elements_[i].Constant) cur[i] = pre[i];
  return cur;
}

int ScanModel::ElementOfBit(std::u16string_view device) const {
  const int shown = ShownIndex(device);
  if (shown >= 0) return shownElement_[shown];
  const int number = ProveFlagOf(device);
  return number < 0 ? -1 : flagElement_[static_cast<size_t>(number)];
}

int ScanModel::ElementOfElapsed(std::u16string_view device) const {
  const int number = ProveFlagOf(device);
  if (number >= kProveFlagC) return counterElement_[number - kProveFlagC];
  if (number >= kProveFlagT) return timerElement_[number - kProveFlagT];
  return -1;
}

// Evaluates node |index| recursively. When inputs are given, an input relay reads the scan's input
// term instead of the state. An absent flag reads off, and an absent elapsed value reads 0.
z3::expr ScanModel::Read(const Expression& condition, int32_t index, const StateTerms& state,
                         const std::vector<z3::expr>* inputs) const {
  const ExprNode& node = condition.Nodes()[static_cast<size_t>(index)];
  switch (node.Kind) {
    case ExprKind::Bit: {
      if (inputs != nullptr && ShownIndex(node.Device) < 0) {
        const int number = ProveFlagOf(node.Device);
        if (number >= 0 && inputOfFlag_[static_cast<size_t>(number)] >= 0)
          return (*inputs)[static_cast<size_t>(inputOfFlag_[static_cast<size_t>(number)])];
      }
      const int element = ElementOfBit(node.Device);
      return element < 0 ? context_.bool_val(false) : state[static_cast<size_t>(element)];
    }
    case ExprKind::Elapsed: {
      const int element = ElementOfElapsed(node.Device);
      const z3::expr value =
          element < 0 ? context_.bv_val(0u, kValueBits) : state[static_cast<size_t>(element)];
      return Compare(value, node.Op, node.Value);
    }
    case ExprKind::Not:
      return Not(Read(condition, node.Left, state, inputs));
    case ExprKind::And:
      return And(Read(condition, node.Left, state, inputs),
                 Read(condition, node.Right, state, inputs));
    case ExprKind::Or:
      return Or(Read(condition, node.Left, state, inputs),
                Read(condition, node.Right, state, inputs));
  }
  return context_.bool_val(false);
}

z3::expr ScanModel::After(const Expression& condition, const StateTerms& state) const {
  return Read(condition, condition.Root(), state, nullptr);
}

// Reads the state as the last scan left it, with the inputs about to be applied in place of the
// input flags, just as Step applies them first.
z3::expr ScanModel::Before(const Expression& condition, const StateTerms& state,
                           const std::vector<z3::expr>& inputs) const {
  return Read(condition, condition.Root(), state, &inputs);
}

// Marks the elements a condition reads without clearing earlier marks, so masks from several
// conditions build up. With before set, input relays are skipped, since Before takes them from the
// inputs.
void ScanModel::MarkRead(const Expression& condition, bool before, std::vector<bool>& mask) const {
  mask.resize(elements_.size(), false);
  for (const ExprNode& node : condition.Nodes()) {
    int element = -1;
    if (node.Kind == ExprKind::Bit) {
      const int number = ProveFlagOf(node.Device);
      const bool input = before && ShownIndex(node.Device) < 0 && number >= 0 &&
                         inputOfFlag_[static_cast<size_t>(number)] >= 0;
      if (!input) element = ElementOfBit(node.Device);
    } else if (node.Kind == ExprKind::Elapsed) {
      element = ElementOfElapsed(node.Device);
    }
    if (element >= 0) mask[static_cast<size_t>(element)] = true;
  }
}

// Closes the mask under dependsOn_ with a worklist: each marked element adds what its next value
// reads, until nothing new appears. The result is every element the condition can depend on over
// any number of scans. Constants have no entries and add nothing.
void ScanModel::Close(std::vector<bool>& mask) const {
  mask.resize(elements_.size(), false);
  std::vector<int> todo;
  for (size_t i = 0; i < mask.size(); ++i)
    if (mask[i]) todo.push_back(static_cast<int>(i));
  while (!todo.empty()) {
    const int element = todo.back();
    todo.pop_back();
    for (int used : dependsOn_[static_cast<size_t>(element)]) {
      if (mask[static_cast<size_t>(used)]) continue;
      mask[static_cast<size_t>(used)] = true;
      todo.push_back(used);
    }
  }
}

}  // namespace tavrin
