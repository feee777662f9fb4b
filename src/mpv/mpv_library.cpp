/*
 * Opens libmpv at run time and fills one function pointer for each name in NORVEL_MPV_FUNCTIONS. A
 * library that lacks a function is closed again, and m_error, empty on success, tells callers
 * which case they have.
 */
#include "mpv/mpv_library.h"

#include <QByteArray>
#include <QStringList>
#include <QtGlobal>

#include <dlfcn.h>

#include <type_traits>

const MpvLibrary &MpvLibrary::instance()
{
    // Never destroyed: the threads that close mpv instances call into it until the very end.
    static const MpvLibrary *const library = [] {
        // The upper 16 bits hold the major version: 0x20001 >> 16 is 2, which gives "libmpv.so.2".
        const QByteArray soname = "libmpv.so." + QByteArray::number(MPV_CLIENT_API_VERSION >> 16);
        const auto *loaded = new MpvLibrary(soname.constData());
        if (!loaded->isLoaded())
            qWarning("%s", qPrintable(loaded->error()));
        return loaded;
    }();
    return *library;
}

MpvLibrary::MpvLibrary(const char *fileName)
{
    // RTLD_NOW makes unresolved symbols fail here, where they can be reported, and not in the
    // middle of playback.
    void *library = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        m_error = QStringLiteral("libmpv could not be loaded: %1").arg(QString::fromLocal8Bit(dlerror()));
        return;
    }
    QStringList missing;
    const auto resolve = [&](auto &function, const char *name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
        if (!function)
            missing.append(QLatin1String(name));
    };
#define NORVEL_MPV_RESOLVE(name) resolve(name, #name);
    NORVEL_MPV_FUNCTIONS(NORVEL_MPV_RESOLVE)
#undef NORVEL_MPV_RESOLVE
    if (missing.isEmpty())
        return;
    const QString lacking =
        missing.size() == 1 ? missing.first()
                            : QStringLiteral("%1 and %2 more functions").arg(missing.first()).arg(missing.size() - 1);
    m_error = QStringLiteral("%1 is not a libmpv this player can use: it lacks %2")
                  .arg(QString::fromLocal8Bit(fileName), lacking);
// Pointers that were found would dangle after dlclose(), so all are set back to null first.
#define NORVEL_MPV_FORGET(name) name = nullptr;
    NORVEL_MPV_FUNCTIONS(NORVEL_MPV_FORGET)
#undef NORVEL_MPV_FORGET
    dlclose(library);
}
