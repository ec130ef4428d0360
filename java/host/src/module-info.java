// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

/**
 * The host application's classes {@code UtilityCollection} and
 * {@code HostConnectionException}, whose native methods tarvocat's library
 * implements.
 */
module tarvocat.host {
    exports com.orlix.tavrik.hostconnection;
}
