#pragma once

// The settings a device operation follows, copied when it starts so the worker never reads the
// settings object another thread owns.
namespace vm {

class Settings;

struct DeviceOptions {
    int LoadReadWriteMode = 0;        // 0 normal, 1 protected
    int GroupDownloadMode = 0;        // GroupDownloadMode
    bool DownloadIgnoreEmptyKeys = false;
    bool UploadInCard = false;
    bool DownloadFromSelection = false;
    bool UploadInSelection = false;
    bool VerifyAfterDownload = true;  // read the image back after writing it and compare

    static DeviceOptions From(const Settings& settings);
};

} // namespace vm
