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
 * <p>It judges every text as the client does, by the bytes of modified UTF-8
 * that the library hands the client: U+0000 is the two bytes C0 80, which a
 * comment or a path may hold (a comment with U+0000 between two letters is
 * taken, and read back, by both), and a character outside the Basic
 * Multilingual Plane counts six bytes. Where it still differs from the native
 * client on the stand-in:
 *
 * <ul>
 *   <li>a failure that a test scripts carries a client message of its own:
 *       "[T-0001] The in-memory catalog failed the call (ADD_NODE), as the
 *       test asked.", where the stand-in's test controls give "[E-9001]
 *       clientCatalogNode failed with the error code -1051, as the test
 *       controls asked.";</li>
 *   <li>its {@link tarvocat.catalog.CatalogException} has no cause, where the
 *       native client's has the {@code HostConnectionException} that the
 *       library raised;</li>
 *   <li>it holds only what its own calls cataloged, where the native client
 *       reads a catalog that other programs write too, and gives back their
 *       bytes that are not modified UTF-8 as characters of their own: a
 *       comment that another program stored as the single byte E9 reads as
 *       "&eacute;", one stored as the four bytes of UTF-8 of U+1F600 as that
 *       character, its two surrogate halves.</li>
 * </ul>
 */
package tarvocat.catalog.testing;
