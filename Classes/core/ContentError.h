#pragma once

// A fault in the content: a missing file, key or frame, a value of the wrong kind. It is reported and the game goes on
// with the field's default. The platform sets the reporter when a host arrives, so that the host shows the fault to the
// player; until then a fault is only logged.

using ContentErrorReporter = void (*)(const char* message);

void setContentErrorReporter(ContentErrorReporter reporter);
void reportContentError(const char* message);
