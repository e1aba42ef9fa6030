// process.h -- what each system's process layer gives the portable system services
#pragma once

void ProcessStart(); // at PlatformStart: the end-of-run signals caught, failed writes as errors
