/*
 * Builds a DeviceOptions by copying the seven transfer settings from Settings once, so an
 * operation keeps the values it started with.
 */
#include "core/device/deviceoptions.h"

#include "core/shell/settings.h"

namespace vm {

DeviceOptions DeviceOptions::From(const Settings& settings)
{
    DeviceOptions o;
    o.LoadReadWriteMode = settings.loadReadWriteMode();
    o.GroupDownloadMode = settings.groupDownloadMode();
    o.DownloadIgnoreEmptyKeys = settings.downloadIgnoreEmptyKeys();
    o.UploadInCard = settings.isUploadInCard();
    o.DownloadFromSelection = settings.isDownloadFromSelection();
    o.UploadInSelection = settings.isUploadInSelection();
    o.VerifyAfterDownload = settings.isVerifyAfterDownload();
    return o;
}

} // namespace vm
