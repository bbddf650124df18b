#pragma once

// The one mark of what the component library exports. Its parts build with
// hidden visibility, so a host sees only what carries CCAM_SELECTOR_API: the
// control, the automation error, the services a host installs and the version
// function (classes marked whole, for their vtables and type information).
// host_control/ccam_selector.exports lists the result, which a test checks; a
// deliberate addition goes there too.

#if defined(__GNUC__)
#define CCAM_SELECTOR_API __attribute__((visibility("default")))
#else
#define CCAM_SELECTOR_API
#endif
