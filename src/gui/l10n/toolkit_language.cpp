/*
 * Swaps the toolkit translator for the one named "qtbase_" plus the locale, loaded from the
 * toolkit's installed translations directory, keeping at most one installed at a time.
 */
#include "gui/l10n/toolkit_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

#include "gui/common/qt_text.h"

namespace zvz {

bool Apply_Toolkit_Language(const std::string& locale)
{
    // The translator this function installed last. It lives here because the application holds
    // only a pointer to it.
    static std::unique_ptr<QTranslator> installed;
    // It is removed before anything else, so an empty or unknown locale falls back to English and
    // does not keep the previous language.
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    if (locale.empty())
        return false;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load("qtbase_" + Q(locale), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    return true;
}

} // namespace zvz
