#pragma once
// Conversion in the main window: the conditions of the next conversion and the
// result of the last one, the conditions window, the ladder check, the conversion
// run and its result in a text editor, and the instruction window beside the ladder.

#include <QObject>
#include <QPointer>

#include "base/signal.h"
#include "codegen/conversion_conditions.h"
#include "codegen/conversion_run.h"

namespace tavrin {

class InstructionWindowView;
class LadderWindow;

class ConversionController : public QObject {
  Q_OBJECT
 public:
  /// Binds the commands on |window|, which must outlive the controller.
  explicit ConversionController(LadderWindow& window);

  /// The conditions as the window's load sets them first.
  void setDefaults();

  /// Live as long as the system: the conditions of the next conversion (the
  /// simulation, the test run and the prover read them too) and the last result.
  ConversionConditions& conditions() { return conditions_; }
  ConversionRunState& conversionRun() { return conversionRun_; }
  /// frmIL, created when first opened; nullptr before.
  InstructionWindowView* instructionWindow() const;

 private:
  LadderWindow& window_;
  ConversionConditions conditions_;
  ConversionRunState conversionRun_;
  QPointer<InstructionWindowView> frmIL_;
  Connection screenShown_;
};

}  // namespace tavrin
