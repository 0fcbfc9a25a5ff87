#pragma once
// Where a memory card shows up: the first mounted removable volume, else the home folder.
#include <QList>
#include <QString>

namespace glow {

struct MountedVolume {
    QString rootPath;
    QString fileSystemType;
    bool ready = true;
    bool readOnly = false;
};

// The mounted volumes as the system lists them.
QList<MountedVolume> mountedVolumes();
// The first ready, writable volume that looks removable: mounted under the desktop's
// media folders (/media, /run/media) or formatted as cards are (FAT, exFAT); empty if none.
QString firstRemovableVolume(const QList<MountedVolume>& volumes);
// The card folder to offer: the first removable volume, else the home folder.
QString defaultCardFolder();

}  // namespace glow
