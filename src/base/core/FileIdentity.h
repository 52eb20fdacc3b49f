#pragma once

#include <QString>
#include <QtGlobal>

#include <cstddef>

// Which file a path names, independent of how the path is spelled: the device and the inode
// of the file, after following symbolic links. Two paths name the same file exactly when their
// identities are equal (hard links, links, "//" and ".." included).
struct TFileIdentity {
    quint64 Device = 0;
    quint64 Inode = 0;
    bool bValid = false; // false when no such file exists (or it cannot be reached)

    bool operator==(const TFileIdentity& other) const {
        return bValid == other.bValid && Device == other.Device && Inode == other.Inode;
    }

    static TFileIdentity of(const QString& path);
};

inline size_t qHash(const TFileIdentity& id, size_t seed = 0) {
    return size_t(id.Device * 1000003u ^ id.Inode) ^ seed;
}

// True when the folder holds an entry of that name of any kind: a file, a folder, a pipe, or a
// symbolic link, even one that points nowhere.
bool PathEntryExists(const QString& path);
// True when the entry itself is a symbolic link.
bool PathIsSymLink(const QString& path);
