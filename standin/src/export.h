// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// Marks what libvemoclient.so and libvemonode.so export: everything else is
// hidden by the build's default.
#ifndef VEMO_STANDIN_EXPORT_H
#define VEMO_STANDIN_EXPORT_H

#define VEMO_EXPORT __attribute__((visibility("default")))

#endif  // VEMO_STANDIN_EXPORT_H
