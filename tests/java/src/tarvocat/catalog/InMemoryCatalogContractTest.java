// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import tarvocat.catalog.testing.InMemoryCatalog;
import tarvocat.catalog.testing.Operation;

/** The contract on the in-memory catalog. */
class InMemoryCatalogContractTest extends CatalogContract {
    private final InMemoryCatalog catalog = InMemoryCatalog.empty();

    @Override
    CatalogClient client() {
        return catalog;
    }

    @Override
    void refuseCall(Operation operation, int callNumber) {
        catalog.onCall(operation, callNumber).refuse();
    }

    @Override
    void landThenRefuse(Operation operation, int callNumber) {
        catalog.onCall(operation, callNumber).landThenRefuse();
    }
}
