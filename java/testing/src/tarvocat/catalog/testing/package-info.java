// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

/**
 * An in-memory catalog for an application's tests:
 * {@link tarvocat.catalog.testing.InMemoryCatalog} is a
 * {@link tarvocat.catalog.CatalogClient} with the rules of tarvocat's library
 * and of the stand-in client, whose failures a test scripts by
 * {@link tarvocat.catalog.testing.Operation} and call number
 * ({@link tarvocat.catalog.testing.ScriptedCall}). It needs neither the native
 * library nor the host classes, so an application tests its own catalog logic,
 * and its handling of a refused change, with the API and this jar alone:
 *
 * <pre>{@code
 * InMemoryCatalog catalog = InMemoryCatalog.empty();
 * catalog.onCall(Operation.ADD_NODE, 1).refuse();
 * CatalogException refusal = assertThrows(CatalogException.class, () -> new MyInstaller(catalog).install());
 * assertEquals(ReasonCode.NODE_NOT_CATALOGED, refusal.reason());
 * }</pre>
 *
 * <p>Where it differs from the native client on the stand-in: a text that is
 * not ASCII comes back from it as it was given, where the library hands the
 * client modified UTF-8 bytes and a read gives back each byte that is not
 * UTF-8 as a character of its own; and a scripted failure's client message is
 * its own.
 */
package tarvocat.catalog.testing;
