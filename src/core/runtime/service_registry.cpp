#include "runtime/service_registry.h"

ServiceRegistry &ServiceRegistry::instance()
{
    static ServiceRegistry registry;
    return registry;
}

void ServiceRegistry::reset()
{
    m_entries.clear();
}

void ServiceRegistry::add(std::type_index type, const QString &name, std::function<std::shared_ptr<void>()> factory,
                          std::shared_ptr<void> instance)
{
    if (m_entries.count(type))
        throw std::logic_error("service registered twice: " + name.toStdString());
    m_entries.emplace(type, Entry{std::move(factory), std::move(instance)});
}

void *ServiceRegistry::resolve(std::type_index type)
{
    const auto it = m_entries.find(type);
    if (it == m_entries.end())
        throw std::logic_error(std::string("service not registered: ") + type.name());
    if (!it->second.instance) {
        // The factory may register or resolve other services; references into an
        // unordered_map stay valid across inserts, so `it` is still usable.
        auto built = it->second.factory();
        it->second.instance = std::move(built);
    }
    return it->second.instance.get();
}
