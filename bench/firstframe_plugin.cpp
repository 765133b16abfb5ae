// SPDX-License-Identifier: GPL-3.0-or-later
// A Qt generic plugin that ends any Qt Widgets program right after its first
// window's first frame: the shipped binary, unchanged, timed to its first
// frame. Loaded with QT_PLUGIN_PATH=<this build>/bench/plugins and
// QT_QPA_GENERIC_PLUGINS=firstframe.

#include "firstframe.h"

#include <QGenericPlugin>

class FirstFramePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "firstframe_plugin.json")

public:
    QObject *create(const QString &key, const QString &) override
    {
        if (key.compare(QLatin1String("firstframe"), Qt::CaseInsensitive) != 0)
            return nullptr;
        return new FirstFrame;
    }
};

#include "firstframe_plugin.moc"
