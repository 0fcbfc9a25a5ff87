/*
 * Lists mounted volumes through QStorageInfo as plain MountedVolume values. It picks the first
 * ready, writable one that sits under a media folder or uses a FAT-family file system.
 * defaultCardFolder falls back to the home folder when none matches.
 */
#include "platform/output/RemovableVolumes.h"

#include <QDir>
#include <QStorageInfo>

namespace glow {

QList<MountedVolume> mountedVolumes() {
    QList<MountedVolume> volumes;
    // A volume counts as ready only when it is both valid and ready.
    for (const QStorageInfo& info : QStorageInfo::mountedVolumes())
        volumes.append({info.rootPath(), QString::fromLatin1(info.fileSystemType()),
                        info.isValid() && info.isReady(), info.isReadOnly()});
    return volumes;
}

QString firstRemovableVolume(const QList<MountedVolume>& volumes) {
    for (const MountedVolume& v : volumes) {
        if (!v.ready || v.readOnly) continue;
        const bool mediaFolder = v.rootPath.startsWith(QLatin1String("/media/")) ||
                                 v.rootPath.startsWith(QLatin1String("/run/media/"));
        const QString fs = v.fileSystemType.toLower();
        const bool cardFormat = fs == QLatin1String("vfat") || fs == QLatin1String("exfat") ||
                                fs == QLatin1String("msdos") || fs == QLatin1String("fat32");
        // Either test is enough, and list order decides between several matches.
        if (mediaFolder || cardFormat) return v.rootPath;
    }
    return {};
}

QString defaultCardFolder() {
    const QString removable = firstRemovableVolume(mountedVolumes());
    return removable.isEmpty() ? QDir::homePath() : removable;
}

}  // namespace glow
