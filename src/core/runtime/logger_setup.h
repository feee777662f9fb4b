#pragma once

// Switches every log output of the process off: the app logs nothing.
void initRootLogger();
