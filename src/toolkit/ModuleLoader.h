#pragma once

#include <QObject>
#include <QString>

namespace korvana::toolkit {

// Loads the program's optional modules: the screens that need a browser engine, a media backend
// or a chart library get them from a Qt plugin loaded when such a screen first opens, so the
// start of the program links and initialises none of those libraries. A module
// `korvana_<name>.so` is looked for in the folder "modules" beside the executable; the build
// puts it there for the program, and the test and benchmark folders of the build tree see the
// same folder.
class ModuleLoader {
public:
    // The module's root object as its interface `T` (declared with Q_DECLARE_INTERFACE), loaded
    // once per run; null when the module is missing, does not load or is not a `T`, with the
    // reason in `error`.
    template <class T> static T* load(const QString& name, QString* error = nullptr) {
        QObject* root = instance(name, error);
        T* module = qobject_cast<T*>(root);
        if (root && !module && error)
            *error = QStringLiteral("module %1 does not offer the interface asked for").arg(name);
        return module;
    }

    static QObject* instance(const QString& name, QString* error = nullptr);
    // The folder modules are looked for in.
    static QString directory();
    // Tests point the loader elsewhere (a folder without modules, to see the screens' failure);
    // an empty folder name goes back to the one beside the executable.
    static void setDirectoryForTesting(const QString& folder);
};

} // namespace korvana::toolkit
