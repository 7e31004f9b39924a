// A platform plugin that Qt finds by its name and then cannot start: it is
// no platform integration at all.

#include <QObject>

class BrokenPlatform : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3" FILE "BrokenPlatform.json")
};

#include "BrokenPlatform.moc"
