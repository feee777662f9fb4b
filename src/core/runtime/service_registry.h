#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

// Process-wide map from service type to its one instance. A lazy entry is built on
// its first lookup; building one may look up others (there are no cycles).
// UI thread only; services live until the process ends.
class ServiceRegistry {
public:
    static ServiceRegistry &instance();

    template <class T> void registerLazySingleton(std::function<std::shared_ptr<T>()> factory)
    {
        add(
            typeid(T), typeName<T>(), [factory] { return std::static_pointer_cast<void>(factory()); }, nullptr);
    }

    template <class T> void registerSingleton(std::shared_ptr<T> instance)
    {
        add(typeid(T), typeName<T>(), nullptr, std::static_pointer_cast<void>(std::move(instance)));
    }

    template <class T> T &get() { return *static_cast<T *>(resolve(typeid(T))); }

    template <class T> bool isRegistered() const { return m_entries.count(typeid(T)) != 0; }

    // Forget every entry (tests only; the app never unregisters).
    void reset();

private:
    struct Entry {
        std::function<std::shared_ptr<void>()> factory;
        std::shared_ptr<void> instance;
    };

    template <class T> static QString typeName() { return QString::fromLatin1(typeid(T).name()); }

    void add(std::type_index type, const QString &name, std::function<std::shared_ptr<void>()> factory,
             std::shared_ptr<void> instance);
    void *resolve(std::type_index type);

    std::unordered_map<std::type_index, Entry> m_entries;
};
