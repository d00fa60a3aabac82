#pragma once
// Qt's own texts (the standard buttons, the file dialogs) in Japanese, as the rest
// of the system speaks.

#include <QString>

class QCoreApplication;
class QTranslator;

namespace tavrin {

/// Installs qtbase_ja.qm from |folder| (Qt's translations folder when empty) into
/// |app|. Gives the installed translator, owned by |app|; nullptr when the file is
/// missing or unreadable, and Qt's texts then stay in English.
QTranslator* InstallQtTranslations(QCoreApplication& app, const QString& folder = {});

}  // namespace tavrin
