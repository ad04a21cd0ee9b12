/*
 * Runs the worked example and a few variants of it through the input chain and sets each tank's
 * closed-form points of normal operation beside those of a finite-element continuum. RunInputChain
 * supplies the values and load cases, ContinuumModel builds the mesh model from them and the
 * solver passed in solves it. A variant whose calculation fails stays in the table with its
 * reason, while a solver failure ends the table. The deck export takes the same path but writes
 * the model's text instead of solving it.
 */
#include "study/method_limits.hpp"

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "study/fe_model.hpp"
#include "study/input_chain.hpp"
#include "study/verification_case.hpp"

namespace mulvorak {

MethodLimits ComputeMethodLimits(const LineArray& example, const std::optional<FeSolver>& solve,
                                 const std::string& solverName) {
  MethodLimits limits;
  limits.solver = solverName;
  if (!solve) {
    limits.missing = "übersprungen: ccx nicht installiert";
    return limits;
  }
  struct Variant {
    const char* label;
    const char* eS;  // typed, or nullptr: the example's own (derived 5.5)
    const char* hF;
    const char* tI;  // a thicker wall where the example's fails the method under deep cover
  };
  static constexpr Variant kVariants[] = {
      {"Rechenbeispiel (E-S 5.5, h-F 1000)", nullptr, nullptr, nullptr},
      {"E-S 30, h-F 1000", "30", nullptr, nullptr},
      {"E-S 5.5, h-F = D = 2500, t-I 12", "5.5", "2500", "12"},
      {"E-S 30, h-F = D = 2500, t-I 12", "30", "2500", "12"},
  };
  for (const Variant& v : kVariants) {
    // A fresh copy for each variant, so that fields set for one do not carry over into the next.
    LineArray lines = example;
    if (v.eS) {
      SetInputField(lines, "j/n-E-S", "J");
      SetInputField(lines, "E-S", v.eS);
    }
    if (v.hF) SetInputField(lines, "h-F", v.hF);
    if (v.tI) SetInputField(lines, "t-I", v.tI);
    const InputChainResult run = RunInputChain(lines);
    if (!run.Passed()) {
      MethodLimitTank failed;
      failed.label = v.label;
      failed.failure = run.calcFailure()
                           ? "Rechnung nach Windels bricht ab (" +
                                 std::string(FailureKindWord(run.calcFailure()->kind)) + ")"
                           : "Eingabe besteht die Masken nicht";
      limits.tanks.push_back(std::move(failed));
      continue;
    }
    const LoadCaseResult& normal = run.results()->Normal();
    FeMeshSize size;
    auto fe =
        ContinuumPoints(ContinuumModel(run.values, normal, kFeMesh), normal.mUIsMin, *solve, &size);
    // Tanks finished before this one stay in the result; missing names the variant at which the
    // solver stopped.
    if (const auto* why = std::get_if<std::string>(&fe)) {
      limits.missing = std::string(v.label) + ": " + *why;
      return limits;
    }
    limits.tanks.push_back({v.label,
                            run.values.eS,
                            run.values.hF,
                            {LoadCase::NB, WindelsPoints(normal), std::get<FePoints>(fe)},
                            size.Elements(),
                            ""});
  }
  return limits;
}

std::optional<std::string> ExampleContinuumDeck(const LineArray& example) {
  const InputChainResult run = RunInputChain(example);
  // Without a passed run there is no normal operation to model, so no deck is returned.
  if (!run.Passed()) return std::nullopt;
  return WriteFeDeck(ContinuumModel(run.values, run.results()->Normal(), kFeMesh)).text;
}

}  // namespace mulvorak
