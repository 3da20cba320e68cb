#pragma once

#include "toolkit/MediaEngine.h"

#include <QObject>

namespace korvana::modules {

// The media module: players over Qt Multimedia.
class MediaPlugin : public QObject, public toolkit::MediaModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KORVANA_MEDIA_MODULE_IID)
    Q_INTERFACES(korvana::toolkit::MediaModule)
public:
    std::unique_ptr<toolkit::MediaEngine> createEngine() override;
};

} // namespace korvana::modules
