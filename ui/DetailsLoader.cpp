#include "ui/DetailsLoader.h"

#include "ui/WindowTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace cievka {

QStringList detailsModuleDirectories() {
    const QDir programDir(QCoreApplication::applicationDirPath());
    return {programDir.path(),
            QDir::cleanPath(programDir.filePath(QStringLiteral(CIEVKA_DETAILS_MODULE_DIR)))};
}

namespace {

// The module from the first of `directories` that holds its file, or nullptr and why.
DetailsModule* loadModule(const QStringList& directories, QString& error) {
    const QString fileName = QStringLiteral(CIEVKA_DETAILS_MODULE_FILE);
    for (const QString& directory : directories) {
        const QString path = QDir(directory).filePath(fileName);
        if (!QFileInfo::exists(path))
            continue;
        // The loaded module stays for the program's life; the loader object need not.
        QPluginLoader loader(path);
        auto* module = qobject_cast<DetailsModule*>(loader.instance());
        if (!module)
            error = loader.isLoaded() ? detailsFault::foreign.arg(path) : loader.errorString();
        return module;
    }
    error = detailsFault::missing.arg(fileName, directories.join(QStringLiteral(", ")));
    return nullptr;
}

} // namespace

DetailsMaker detailsFromModule(QStringList directories) {
    DetailsModule* module = nullptr;
    return [directories = std::move(directories), module](QWidget* parent,
                                                          QString& error) mutable -> DetailsView* {
        if (!module)
            module = loadModule(directories, error);
        return module ? module->createDetails(parent) : nullptr;
    };
}

} // namespace cievka
