#pragma once

// Placeholder until the engine boundary lands.
class PlayerEngine;
