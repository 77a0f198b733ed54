#pragma once
// The module speaks Spanish also in the texts that come from Qt itself (the
// buttons of a question, "Cancelar" of a button box, the context menus of
// the edit fields) and reads and writes numbers and dates in its editors the
// Spanish way, whatever the machine's language.
//
// Qt Core only, so that the test programs of every area can call it too.
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace IdiomaQt {
// The language of the module's own texts.
inline QLocale Espanol()
{
    return QLocale(QLocale::Spanish, QLocale::Spain);
}

// Where Qt's Spanish catalogue (qtbase_es.qm, Debian package
// qt6-translations-l10n) is looked for: Qt's own translations folder.
inline QString CarpetaTraducciones()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

// Installs Qt's Spanish catalogue on the running application, once, and,
// with editores, makes Spanish the default of every editor (the module does;
// a test program keeps the language it chose). False when the catalogue is
// not installed: Qt then speaks English, and nothing else changes.
inline bool Instalar(bool editores = true)
{
    if (editores)
        QLocale::setDefault(Espanol());
    auto *app = QCoreApplication::instance();
    if (!app)
        return false;
    static QTranslator *instalado = nullptr;
    if (instalado)
        return true;
    auto *t = new QTranslator(app);
    if (!t->load(Espanol(), QStringLiteral("qtbase"), QStringLiteral("_"), CarpetaTraducciones())) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    instalado = t;
    return true;
}
}
