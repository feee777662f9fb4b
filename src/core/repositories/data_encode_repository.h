#pragma once

// Scrambles and unscrambles the backend's payloads.
class DataEncodeRepository {
public:
    DataEncodeRepository() = default;
};
