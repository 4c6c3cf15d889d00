// The details module's entry point, which the main window finds with QPluginLoader.

#include "ui/DetailsView.h"
#include "ui/details/DetailsWindow.h"

#include <QObject>
#include <QtPlugin>

namespace cievka {
namespace {

class DetailsPlugin : public QObject, public DetailsModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID CIEVKA_DETAILS_MODULE_IID)
    Q_INTERFACES(cievka::DetailsModule)
public:
    DetailsView* createDetails(QWidget* parent) override { return new DetailsWindow(parent); }
};

} // namespace
} // namespace cievka

#include "DetailsPlugin.moc"
