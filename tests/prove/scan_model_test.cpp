// The prover's scan model against the interpreter, scan by scan. Both start a run
// of the same program; before every scan the same inputs are written to both (the
// model's free values, the interpreter's devices) and now and then one element of
// the model's state is overwritten in both (a relay, an elapsed value near 0 or
// near 65535, a counter's remembered input or clear, an END count just before it
// wraps); after every scan every element the model carries must hold what the
// interpreter holds, every flag, elapsed value and counter memory it leaves out
// must still be as the run started, and every condition must read the same.
//
// Every value of the model comes out of Z3: its step built on concrete values and
// simplified, or built once on free values and the concrete ones substituted in
// (the terms the prover's induction reasons about), by the seed. The elapsed
// values are kept whole (conditions read them all) or cut at the highest preset
// (no condition reads them), also by the seed; cut, the model holds the
// interpreter's value up to that preset.

#include "prove/scan_model.h"

#include <gtest/gtest.h>
#include <z3++.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "base/text.h"
#include "compiler/instruction_list.h"
#include "expr/expression.h"
#include "sim/sim_code.h"
#include "sim/sim_memory.h"

#ifdef TAVRIN_HAVE_VERIFY
#include "verify/random_ladder.h"
#include "verify/verify_program.h"

namespace tavrin {
namespace {

constexpr unsigned kEndModuli[4] = {10, 100, 1000, 10000};

std::u16string Hex3(int value) {
  static const char16_t kDigits[] = u"0123456789ABCDEF";
  return {kDigits[(value >> 8) & 15], kDigits[(value >> 4) & 15], kDigits[value & 15]};
}

// The I/O number of a flag of the model's numbering.
std::u16string FlagDevice(int number) {
  if (number >= kProveFlagC) return u"C" + Hex3(number - kProveFlagC);
  if (number >= kProveFlagT) return u"T" + Hex3(number - kProveFlagT);
  if (number >= kProveFlagS) return u"S" + Hex3(number - kProveFlagS);
  return u"M" + Hex3(number - kProveFlagM);
}

std::string Describe(const StateElement& element) {
  switch (element.Kind) {
    case ElementKind::Flag:
      return ToUtf8(FlagDevice(element.Index));
    case ElementKind::TimerElapsed:
      return "elapsed(T" + ToUtf8(Hex3(element.Index)) + ")";
    case ElementKind::CounterElapsed:
      return "elapsed(C" + ToUtf8(Hex3(element.Index)) + ")";
    case ElementKind::CounterPrevIn:
      return "input remembered by C" + ToUtf8(Hex3(element.Index));
    case ElementKind::CounterClear:
      return "clear of C" + ToUtf8(Hex3(element.Index));
    case ElementKind::S0Now:
      return "S000 sample";
    case ElementKind::EndCount:
      return "END count modulo " + std::to_string(kEndModuli[element.Index]);
    case ElementKind::Shown:
      return "S01x as END found it, index " + std::to_string(element.Index);
  }
  return "?";
}

bool& FlagIn(SimMemory& m, int number) {
  if (number >= kProveFlagC) return m.CCoil[static_cast<size_t>(number - kProveFlagC)];
  if (number >= kProveFlagT) return m.TCoil[static_cast<size_t>(number - kProveFlagT)];
  if (number >= kProveFlagS) return m.SRelay[static_cast<size_t>(number - kProveFlagS)];
  return m.MRelay[static_cast<size_t>(number - kProveFlagM)];
}

// The interpreter's value of |element|: 0 or 1 for a truth value.
uint32_t ValueIn(SimMemory& m, const StateElement& element) {
  const auto i = static_cast<size_t>(element.Index);
  switch (element.Kind) {
    case ElementKind::Flag:
      return FlagIn(m, element.Index);
    case ElementKind::TimerElapsed:
      return m.TElapsed[i];
    case ElementKind::CounterElapsed:
      return m.CElapsed[i];
    case ElementKind::CounterPrevIn:
      return m.CPrevIn[i];
    case ElementKind::CounterClear:
      return m.CClear[i];
    case ElementKind::S0Now:
      return m.S0Now;
    case ElementKind::EndCount: {
      const int16_t counts[4] = {m.Cnt10, m.Cnt100, m.Cnt1000, m.Cnt10000};
      return static_cast<uint32_t>(counts[i]);
    }
    case ElementKind::Shown:
      return m.SpecialShown[i];
  }
  return 0;
}

void WriteIn(SimMemory& m, const StateElement& element, uint32_t value) {
  const auto i = static_cast<size_t>(element.Index);
  switch (element.Kind) {
    case ElementKind::Flag:
      FlagIn(m, element.Index) = value != 0;
      break;
    case ElementKind::TimerElapsed:
      m.TElapsed[i] = static_cast<uint16_t>(value);
      break;
    case ElementKind::CounterElapsed:
      m.CElapsed[i] = static_cast<uint16_t>(value);
      break;
    case ElementKind::CounterPrevIn:
      m.CPrevIn[i] = value != 0;
      break;
    case ElementKind::CounterClear:
      m.CClear[i] = value != 0;
      break;
    case ElementKind::S0Now:
      m.S0Now = value != 0;
      break;
    case ElementKind::EndCount: {
      int16_t* counts[4] = {&m.Cnt10, &m.Cnt100, &m.Cnt1000, &m.Cnt10000};
      *counts[i] = static_cast<int16_t>(value);
      break;
    }
    case ElementKind::Shown:
      m.SpecialShown[i] = value != 0;
      break;
  }
}

bool IsElapsed(const StateElement& element) {
  return element.Kind == ElementKind::TimerElapsed || element.Kind == ElementKind::CounterElapsed;
}

// What the model holds for the interpreter's |value|: an elapsed value cut at the
// element's limit, everything else as it is.
uint32_t Expected(const StateElement& element, uint32_t value) {
  return IsElapsed(element) ? std::min(value, element.Limit) : value;
}

// |term|, which Z3 has simplified, as a value: 0 or 1 for a truth value, the number
// of a bit vector; nothing when it is not a value.
std::optional<uint32_t> ValueOf(const z3::expr& term) {
  if (term.is_true()) return 1;
  if (term.is_false()) return 0;
  if (term.is_numeral()) return term.get_numeral_uint();
  return std::nullopt;
}

// |terms| with |from| replaced by |to| and simplified by Z3, in one pass over them
// all (as the arguments of one application), so that what they share is simplified
// once.
std::vector<z3::expr> Evaluated(const std::vector<z3::expr>& terms, const z3::expr_vector& from,
                                const z3::expr_vector& to) {
  z3::context& context = terms.front().ctx();
  z3::sort_vector sorts(context);
  z3::expr_vector arguments(context);
  for (const z3::expr& term : terms) {
    sorts.push_back(term.get_sort());
    arguments.push_back(term);
  }
  z3::expr all = context.function("all", sorts, context.bool_sort())(arguments);
  if (!from.empty()) all = all.substitute(from, to);
  all = all.simplify();
  std::vector<z3::expr> evaluated;
  for (unsigned i = 0; i < all.num_args(); ++i) evaluated.push_back(all.arg(i));
  return evaluated;
}

// What no element of a model holds: per flag number, timer and counter, and the END
// counts.
struct LeftOut {
  std::vector<bool> Flags = std::vector<bool>(kProveFlagNone, true);
  std::vector<bool> Timers = std::vector<bool>(128, true);
  std::vector<bool> Counters = std::vector<bool>(128, true);
  std::vector<bool> PrevIns = std::vector<bool>(128, true);
  std::vector<bool> Clears = std::vector<bool>(128, true);
  bool Counts = true;
};

LeftOut LeftOutOf(const ScanModel& model) {
  LeftOut out;
  for (size_t i = 0; i < model.Size(); ++i) {
    const StateElement& element = model.Element(i);
    const auto index = static_cast<size_t>(element.Index);
    switch (element.Kind) {
      case ElementKind::Flag:
        out.Flags[index] = false;
        break;
      case ElementKind::TimerElapsed:
        out.Timers[index] = false;
        break;
      case ElementKind::CounterElapsed:
        out.Counters[index] = false;
        break;
      case ElementKind::CounterPrevIn:
        out.PrevIns[index] = false;
        break;
      case ElementKind::CounterClear:
        out.Clears[index] = false;
        break;
      case ElementKind::EndCount:
        out.Counts = false;
        break;
      case ElementKind::S0Now:  // the sample matters only to timers
      case ElementKind::Shown:  // always elements
        break;
    }
  }
  return out;
}

// The first of what the model leaves out that the interpreter's scans changed.
std::string FirstChangedLeftOut(const LeftOut& out, SimMemory& m) {
  for (int number = 0; number < kProveFlagNone; ++number) {
    const bool start = number == kProveFlagS + 0x1E || number == kProveFlagS + 0x1F;
    if (out.Flags[static_cast<size_t>(number)] && FlagIn(m, number) != start)
      return ToUtf8(FlagDevice(number)) + ", which the model leaves out, changed";
  }
  for (size_t i = 0; i < 128; ++i) {
    if ((out.Timers[i] && m.TElapsed[i] != 0) || (out.Counters[i] && m.CElapsed[i] != 0) ||
        (out.PrevIns[i] && m.CPrevIn[i]) || (out.Clears[i] && m.CClear[i]))
      return "timer or counter " + ToUtf8(Hex3(static_cast<int>(i))) +
             ", which the model leaves out, changed";
  }
  if (out.Counts && (m.Cnt10 | m.Cnt100 | m.Cnt1000 | m.Cnt10000) != 0)
    return "the END counts, which the model leaves out, changed";
  return {};
}

// The M relays the program reads and none of its OUT, SET or RES writes, as the
// prover takes them for inputs; some written ones and, by the seed, S000 or another
// flag besides, since the model takes any flag as an input.
std::vector<int> InputsOf(const SimCode& code, std::mt19937& random) {
  std::vector<bool> read(kProveFlagNone + 1, false), written(kProveFlagNone + 1, false);
  for (const SimOp& op : code.Ops) {
    if (op.Kind == SimOpKind::Load || op.Kind == SimOpKind::Combine) {
      for (uint32_t t = 0; t < op.Count; ++t) read[code.Terms[op.Offset + t].Offset] = true;
    } else if (op.Kind == SimOpKind::Out || op.Kind == SimOpKind::Set ||
               op.Kind == SimOpKind::Res) {
      written[op.Offset] = true;
    }
  }
  std::vector<int> inputs;
  for (int number = kProveFlagM; number < kProveFlagS; ++number) {
    const auto n = static_cast<size_t>(number);
    if (read[n] && (!written[n] || random() % 8 == 0)) inputs.push_back(number);
  }
  static constexpr int kOdd[] = {kProveFlagS, kProveFlagS, kProveFlagS + 0x11, kProveFlagT + 2,
                                 kProveFlagC + 1};
  if (random() % 3 == 0) {
    const int odd = kOdd[random() % std::size(kOdd)];
    if (std::find(inputs.begin(), inputs.end(), odd) == inputs.end()) inputs.push_back(odd);
  }
  return inputs;
}

// Conditions over the program's devices: with |wholeValues|, one comparison of
// every timer's and counter's elapsed value (so that the model keeps them whole);
// and flags, the special relays as END shows them among them.
std::vector<Expression> ConditionsOf(const SimCode& code, bool wholeValues, std::mt19937& random) {
  std::vector<std::u16string> texts;
  std::vector<std::u16string> bits = {u"S010", u"S011", u"S012", u"S013",
                                      u"S014", u"S01E", u"S01F"};
  static const char16_t* kOps[] = {u"=", u"!=", u"<", u"<=", u">", u">="};
  for (const SimOp& op : code.Ops) {
    if (op.Kind == SimOpKind::Load || op.Kind == SimOpKind::Combine) {
      for (uint32_t t = 0; t < op.Count; ++t) {
        const auto number = static_cast<int>(code.Terms[op.Offset + t].Offset);
        if (number != kProveFlagNone) bits.push_back(FlagDevice(number));
      }
    } else if (op.Kind == SimOpKind::Out || op.Kind == SimOpKind::Set ||
               op.Kind == SimOpKind::Res) {
      bits.push_back(FlagDevice(static_cast<int>(op.Offset)));
    } else if (wholeValues && (op.Kind == SimOpKind::OutT || op.Kind == SimOpKind::OutC ||
                               op.Kind == SimOpKind::ClrC)) {
      static const char16_t* kNear[] = {u"0", u"1", u"2", u"9", u"65534", u"65535"};
      texts.push_back(u"elapsed(" + std::u16string(op.Kind == SimOpKind::OutT ? u"T" : u"C") +
                      Hex3(op.Index) + u") " + kOps[random() % 6] + u" " + kNear[random() % 6]);
    }
  }
  for (int i = 0; i < 6; ++i) {
    auto bit = [&] {
      const std::u16string& device = bits[random() % bits.size()];
      return random() % 3 == 0 ? u"not " + device : device;
    };
    const std::u16string left = bit();
    const std::u16string join = random() % 2 ? u" and " : u" or ";
    texts.push_back(left + join + bit());
  }
  std::vector<Expression> conditions;
  for (const std::u16string& text : texts) {
    ParseProblem problem;
    std::optional<Expression> condition = ParseExpression(text, problem);
    EXPECT_TRUE(condition.has_value()) << ToUtf8(text) << ": " << ToUtf8(problem.Message);
    if (condition) conditions.push_back(std::move(*condition));
  }
  return conditions;
}

// A value to overwrite |element| with in the interpreter: a truth value, an elapsed
// value near 0 or near 65535, or an END count just before it wraps.
uint32_t ForcedValue(const StateElement& element, std::mt19937& random) {
  const uint32_t near = random() % 4;
  switch (element.Kind) {
    case ElementKind::TimerElapsed:
    case ElementKind::CounterElapsed:
      return random() % 2 ? 65535 - near : near;
    case ElementKind::EndCount:
      return kEndModuli[element.Index] - 1 - near;
    default:
      return random() % 2;
  }
}

std::string Listing(const InstructionList& list) {
  std::string text;
  for (int i = 0; i < list.Count(); ++i)
    if (!list[i].empty() && list[i][0] != u'*') text += "  " + ToUtf8(list[i]) + "\n";
  return text;
}

// Runs |list| for |scans| scans on the interpreter and on a model in |context|; the
// first difference as "scan 3: elapsed(T001): model 4, interpreter 5", or empty.
std::string RunSideBySide(z3::context& context, const InstructionList& list, uint32_t seed,
                          int scans) {
  std::mt19937 random(seed);
  const SimCode code = DecodeSimProgram(list, list.Count(), kProveOffsets);
  const std::vector<int> inputFlags = InputsOf(code, random);
  const bool wholeValues = seed % 2 == 0;
  const bool substituted = seed % 4 < 2;
  const std::vector<Expression> conditions = ConditionsOf(code, wholeValues, random);
  std::vector<const Expression*> read;
  for (const Expression& condition : conditions) read.push_back(&condition);

  const ScanModel model(context, code, inputFlags, read);
  const size_t size = model.Size();
  const LeftOut leftOut = LeftOutOf(model);
  auto sim = std::make_unique<SimMemory>();
  sim->SimProgram = list;
  sim->SimLineCount = list.Count();
  sim->Engine = SimEngine::Interpreter;
  InitSim(*sim);

  auto term = [&context](const StateElement& element, uint32_t value) {
    return element.Bits == 0 ? context.bool_val(value != 0) : context.bv_val(value, element.Bits);
  };
  // What a scan evaluates, in this order: the state after it, the conditions before
  // it and after it, and (on free values) what always holds of the state before it.
  auto scanTerms = [&](const StateTerms& pre, const std::vector<z3::expr>& inputs,
                       const z3::expr_vector& invariants) {
    std::vector<z3::expr> terms = model.Step(pre, inputs);
    const StateTerms post = terms;
    for (const Expression& condition : conditions)
      terms.push_back(model.Before(condition, pre, inputs));
    for (const Expression& condition : conditions) terms.push_back(model.After(condition, post));
    for (unsigned i = 0; i < invariants.size(); ++i) terms.push_back(invariants[i]);
    return terms;
  };

  // The scan once on free values, for the seeds that substitute the values in.
  z3::expr_vector invariants(context), none(context);
  const StateTerms free = model.Fresh("pre", invariants);
  std::vector<z3::expr> freeInputs;
  for (size_t i = 0; i < inputFlags.size(); ++i)
    freeInputs.push_back(context.bool_const(("in" + std::to_string(i)).c_str()));
  const std::vector<z3::expr> freeScan =
      substituted ? scanTerms(free, freeInputs, invariants) : std::vector<z3::expr>{};

  // The model's state as values; at first the run's start, which must be the
  // interpreter's.
  std::vector<uint32_t> values(size);
  auto compareState = [&](const std::vector<z3::expr>& state) -> std::string {
    for (size_t i = 0; i < size; ++i) {
      const StateElement& element = model.Element(i);
      const std::optional<uint32_t> value = ValueOf(state[i]);
      if (!value) return Describe(element) + ": no value but " + state[i].to_string();
      values[i] = *value;
      const uint32_t expected = Expected(element, ValueIn(*sim, element));
      if (*value != expected)
        return Describe(element) + ": model " + std::to_string(*value) + ", interpreter " +
               std::to_string(expected);
    }
    return {};
  };
  if (std::string difference = compareState(Evaluated(model.Initial(), none, none));
      !difference.empty())
    return "start: " + difference;

  std::vector<size_t> forcible;
  for (size_t i = 0; i < size; ++i)
    if (!model.Element(i).Constant) forcible.push_back(i);
  const unsigned flipPercent = 10 + random() % 50;
  std::vector<bool> inputs(inputFlags.size(), false);
  std::vector<bool> before(conditions.size());

  for (int scan = 1; scan <= scans; ++scan) {
    const std::string when = "scan " + std::to_string(scan) + ": ";
    if (!forcible.empty() && random() % 100 < 30) {
      const size_t i = forcible[random() % forcible.size()];
      const uint32_t value = ForcedValue(model.Element(i), random);
      WriteIn(*sim, model.Element(i), value);
      values[i] = Expected(model.Element(i), value);
    }
    StateTerms pre;
    for (size_t i = 0; i < size; ++i) pre.push_back(term(model.Element(i), values[i]));
    std::vector<z3::expr> inputTerms;
    for (size_t i = 0; i < inputFlags.size(); ++i) {
      if (random() % 100 < flipPercent) inputs[i] = !inputs[i];
      FlagIn(*sim, inputFlags[i]) = inputs[i];
      inputTerms.push_back(context.bool_val(inputs[i]));
    }
    for (size_t c = 0; c < conditions.size(); ++c) before[c] = conditions[c].Evaluate(*sim);

    RunScan(*sim);
    std::vector<z3::expr> evaluated;
    if (substituted) {
      z3::expr_vector from(context), to(context);
      for (size_t i = 0; i < size; ++i) {
        if (model.Element(i).Constant) continue;
        from.push_back(free[i]);
        to.push_back(pre[i]);
      }
      for (size_t i = 0; i < inputFlags.size(); ++i) {
        from.push_back(freeInputs[i]);
        to.push_back(inputTerms[i]);
      }
      evaluated = Evaluated(freeScan, from, to);
    } else {
      evaluated = Evaluated(scanTerms(pre, inputTerms, none), none, none);
    }
    if (std::string difference = compareState(evaluated); !difference.empty())
      return when + difference;
    if (std::string changed = FirstChangedLeftOut(leftOut, *sim); !changed.empty())
      return when + changed;
    for (size_t c = 0; c < conditions.size(); ++c) {
      const std::string text = ToUtf8(conditions[c].Text());
      if (ValueOf(evaluated[size + c]) != std::optional<uint32_t>(before[c]))
        return when + "before it, " + text + " reads otherwise";
      if (ValueOf(evaluated[size + conditions.size() + c]) !=
          std::optional<uint32_t>(conditions[c].Evaluate(*sim)))
        return when + "after it, " + text + " reads otherwise";
    }
    for (size_t i = size + 2 * conditions.size(); i < evaluated.size(); ++i)
      if (!evaluated[i].is_true())
        return when + "before it, " + freeScan[i].to_string() + " does not hold";
  }
  return {};
}

InstructionList LadderList(uint32_t seed) {
  InstructionList list(kProgramListCapacity);
  std::u16string error;
  EXPECT_TRUE(ExpandForVerify(RandomLadder(seed), list, error)) << ToUtf8(error);
  return list;
}

struct ProgramSource {
  const char* Name;
  InstructionList (*Make)(uint32_t seed);
  uint32_t Programs;
  int Scans;
};

// Given random programs that pass the ladder check, and random instruction lines
// that no check has seen (the model must follow any decoded program, as the
// interpreter does), then after every scan the model holds what the interpreter
// holds.
TEST(ScanModelAgainstInterpreter, EveryElementAgreesAfterEveryScan) {
  const ProgramSource sources[] = {{"random ladder", LadderList, 120, 60},
                                   {"random instruction lines", RandomInstructionLines, 120, 40}};
  z3::context context;  // one for all: making a context costs more than a program's scans
  for (const ProgramSource& source : sources) {
    for (uint32_t seed = 1; seed <= source.Programs; ++seed) {
      const InstructionList list = source.Make(seed);
      const std::string difference = RunSideBySide(context, list, seed, source.Scans);
      ASSERT_EQ(difference, "") << source.Name << ", seed " << seed << ":\n" << Listing(list);
    }
  }
}

// Given instruction lines at the edges of the scan, most beyond what the ladder check
// lets through, then the model follows the interpreter in each of its ways (whole
// and cut elapsed values, concrete and substituted terms, by the seed).
TEST(ScanModelAgainstInterpreter, EdgesOfTheScanAgree) {
  struct Edge {
    const char* Name;
    std::vector<std::u16string> Lines;
  };
  const Edge edges[] = {
      {"ten loads: the ninth pop of the eight entries reads off",
       {u"LD M000",    u"LD M001",  u"LD M002",  u"LD M003", u"LD M004", u"LD M005",
        u"LD M006",    u"LD M007",  u"LD M008",  u"LD M009", u"ORSTACK", u"ORSTACK",
        u"ORSTACK",    u"ORSTACK",  u"ORSTACK",  u"ORSTACK", u"ORSTACK", u"ORSTACK",
        u"ORNOT M00A", u"ANDSTACK", u"OUT M020", u"END"}},
      {"pops of an empty stack and contacts of no area read off",
       {u"LDNOT M000", u"ORSTACK", u"ORSTACK", u"OUT M020", u"LD M001", u"OR M800", u"ORNOT X001",
        u"ANDSTACK", u"ANDSTACK", u"OUT M021", u"OUT M800", u"END"}},
      {"two ENDs a scan",
       {u"LD S010", u"OUT S000", u"LD S011", u"OUT M020", u"END", u"LD S012", u"OR S01E",
        u"OUT M021", u"LD M000", u"OUTT T000 3", u"END"}},
      {"master control nested and ended",
       {u"LD S010", u"OUT S000", u"LD M000", u"MCS", u"LD M001", u"MCS", u"LD M002", u"OUT M020",
        u"OUTT T000 2", u"SET M021", u"MCR", u"LD M003", u"OUTC C000 2", u"RES M021", u"MCR",
        u"LD M004", u"CLRC C000", u"END"}},
      {"presets 0 and 70000, a clear before its counter, a timer of two coils",
       {u"LD S010", u"OUT S000", u"LD M000", u"CLRC C001", u"LD M001", u"OUTC C001 0", u"LD M002",
        u"OUTC C002 70000", u"OUTT T001 0", u"LD M003", u"OUTT T002 70000", u"OUTT T001 2",
        u"LD T001", u"AND C001", u"OR T002", u"OUT M020", u"END"}},
  };
  z3::context context;
  for (const Edge& edge : edges) {
    InstructionList list;
    for (const std::u16string& line : edge.Lines) list.Append(line);
    for (uint32_t seed = 1; seed <= 4; ++seed)
      EXPECT_EQ(RunSideBySide(context, list, seed, 100), "") << edge.Name << ", seed " << seed;
  }
}

}  // namespace
}  // namespace tavrin

#endif  // TAVRIN_HAVE_VERIFY
