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

DetailsMaker detailsFromModule(QStringList directories) {
    DetailsModule* module = nullptr;
    return [directories = std::move(directories), module](QWidget* parent,
                                                          QString& error) mutable -> DetailsView* {
        const QString fileName = QStringLiteral(CIEVKA_DETAILS_MODULE_FILE);
        for (const QString& directory : std::as_const(directories)) {
            if (module)
                break;
            const QString path = QDir(directory).filePath(fileName);
            if (!QFileInfo::exists(path))
                continue;
            QPluginLoader loader(path);
            module = qobject_cast<DetailsModule*>(loader.instance());
            if (!module) {
                error = loader.isLoaded() ? detailsFault::foreign.arg(path) : loader.errorString();
                return nullptr;
            }
        }
        if (!module) {
            error = detailsFault::missing.arg(fileName, directories.join(QStringLiteral(", ")));
            return nullptr;
        }
        return module->createDetails(parent);
    };
}

} // namespace cievka
