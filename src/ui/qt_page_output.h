#pragma once
// The printouts' pages on the desktop: the default printer through Qt's print
// support, and PDF documents made in memory.

#include "print/printouts.h"

namespace tavrin {

class QtPageOutput : public PageOutput {
 public:
  PrinterOutcome PrintOnDefaultPrinter(const PrintJob& job) override;
  bool MakePdf(const PrintJob& job, std::string& bytes) override;
};

}  // namespace tavrin
