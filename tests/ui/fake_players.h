#pragma once

// Player tests without libmpv: every engine the app makes is a scripted one, and
// a provider account with a fixed address and agent.

#include "repositories/player_repository.h"
#include "runtime/service_registry.h"
#include "support/fake_player_engine.h"
#include "ui/shell/my_app.h"

// The app makes FakePlayerEngines from now on; newest points at the last one made.
inline void useFakePlayers(MyApp &app, FakePlayerEngine *&newest)
{
    app.setPlayerFactory([&newest](const PlayerConfiguration &) {
        auto made = std::make_unique<FakePlayerEngine>();
        newest = made.get();
        return made;
    });
}

// Streams at http://127.0.0.1:9 for user "u", password "p", agent "Agent/1".
inline ProviderAccount testProviderAccount()
{
    return ProviderAccount{.serverUrl = QStringLiteral("http://127.0.0.1:9"),
                           .username = QStringLiteral("u"),
                           .password = QStringLiteral("p"),
                           .userAgent = QStringLiteral("Agent/1")};
}
