-- Devices and their playlists; demo playlists have no device (mac '') and is_demo set.
CREATE TABLE devices (
    device_id TEXT PRIMARY KEY,
    mac TEXT NOT NULL UNIQUE,
    device_key TEXT NOT NULL,
    parent_synced BOOLEAN NOT NULL DEFAULT FALSE,
    pin_hash TEXT NOT NULL DEFAULT ''
);

-- An identity never hands a deleted playlist's id to another one: devices remember
-- the id of the playlist they used last.
CREATE TABLE playlists (
    id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    mac TEXT NOT NULL,
    name TEXT NOT NULL,
    url TEXT NOT NULL,
    is_protected BOOLEAN NOT NULL DEFAULT FALSE,
    is_demo BOOLEAN NOT NULL DEFAULT FALSE
);

CREATE INDEX playlists_by_mac ON playlists (mac);
CREATE INDEX demo_playlists ON playlists (id) WHERE is_demo;
