#pragma once
// Answering a modal dialog from a test: the answer runs once the dialog is open.

#include <QWidget>
#include <functional>

namespace tavrin {

/// Runs |answer| on the next modal dialog as soon as it is open.
void WhenModal(std::function<void(QWidget*)> answer);

}  // namespace tavrin
