// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

/**
 * An in-memory catalog for an application's tests:
 * {@link tarvocat.catalog.testing.InMemoryCatalog} is a
 * {@link tarvocat.catalog.CatalogClient} with the rules of tarvocat's library
 * and of the stand-in client. It records every call made to it as a
 * {@link tarvocat.catalog.testing.ClientCall}, and fails the calls that a test
 * scripts by {@link tarvocat.catalog.testing.Operation} and call number, or by
 * a predicate on the call ({@link tarvocat.catalog.testing.ScriptedCall}),
 * with the {@link tarvocat.catalog.ReasonCode} and the client's message the
 * test chooses. It needs neither the native library nor the host classes, so
 * an application tests its own catalog logic, and its handling of a refused
 * change, with the API and this jar alone:
 *
 * <pre>{@code
 * InMemoryCatalog catalog = InMemoryCatalog.empty();
 * catalog.onCall(Operation.ADD_NODE, 1).refuse(ReasonCode.NODE_NOT_CATALOGED, "[X-0001] No room.");
 * CatalogException refusal = assertThrows(CatalogException.class, () -> new MyInstaller(catalog).install());
 * assertEquals(Optional.of("[X-0001] No room."), refusal.clientMessage());
 * assertEquals(List.of(ClientCall.read(), ClientCall.add(MyInstaller.NODE)), catalog.calls());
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
 *   <li>a failure that a test scripts without a message of its own carries
 *       one of the in-memory catalog: "[T-0001] The in-memory catalog failed
 *       the call (ADD_NODE), as the test asked.", where the stand-in's test
 *       controls give "[E-9001] clientCatalogNode failed with the error code
 *       -1051, as the test controls asked.";</li>
 *   <li>its {@link tarvocat.catalog.CatalogException} has no cause, where the
 *       native client's has the {@code HostConnectionException} that the
 *       library raised;</li>
 *   <li>it holds only what it was laid down with and what its own calls
 *       cataloged, where the native client reads a catalog that other
 *       programs write too, and gives back their bytes that are not modified
 *       UTF-8 as characters of their own: a comment that another program
 *       stored as the single byte E9 reads as "&eacute;", one stored as the
 *       four bytes of UTF-8 of U+1F600 as that character, its two surrogate
 *       halves.</li>
 * </ul>
 */
package tarvocat.catalog.testing;
