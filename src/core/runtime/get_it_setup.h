#pragma once

#include <QCoro/QCoroTask>

// Registers the app's eight services in their order; completes when the ones
// created at registration are ready.
QCoro::Task<> getItSetUp();
