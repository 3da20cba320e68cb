#include "toolkit/ModuleLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QPluginLoader>

#include <memory>

namespace korvana::toolkit {

namespace {

QString& directoryForTesting() {
    static QString folder;
    return folder;
}

} // namespace

QString ModuleLoader::directory() {
    if (!directoryForTesting().isEmpty())
        return directoryForTesting();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("modules"));
}

void ModuleLoader::setDirectoryForTesting(const QString& folder) {
    directoryForTesting() = folder;
}

QObject* ModuleLoader::instance(const QString& name, QString* error) {
    // A loaded module stays loaded for the rest of the run: its code backs widgets that may live
    // as long as the program. Keyed by path, so a test's other folder is a module of its own.
    static QHash<QString, std::shared_ptr<QPluginLoader>> loaded;
    const QString path = QDir(directory()).filePath(QStringLiteral("korvana_%1.so").arg(name));
    std::shared_ptr<QPluginLoader>& loader = loaded[path];
    if (!loader)
        loader = std::make_shared<QPluginLoader>(path);
    QObject* root = loader->instance();
    if (!root && error)
        *error = loader->errorString();
    return root;
}

} // namespace korvana::toolkit
