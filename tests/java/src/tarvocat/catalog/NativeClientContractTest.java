// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import org.junit.jupiter.api.extension.RegisterExtension;
import tarvocat.catalog.testing.Operation;
import tarvocat.testing.FreshCatalog;
import vemo.standin.StandinControl;

/** The contract on the native client, through tarvocat and the stand-in client on a fresh folder. */
class NativeClientContractTest extends CatalogContract {
    @RegisterExtension
    final FreshCatalog freshCatalog = new FreshCatalog();

    /** An error code of the stand-in's own, which the library reports as the operation's reason. */
    private static final int CLIENT_FAILURE = -1051;

    @Override
    CatalogClient client() throws CatalogException {
        return VemoCatalog.client();
    }

    @Override
    void refuseCall(Operation operation, int callNumber) {
        StandinControl.failOperation(clientOperation(operation), CLIENT_FAILURE, callNumber, false, false);
    }

    @Override
    void landThenRefuse(Operation operation, int callNumber) {
        StandinControl.landThenFail(clientOperation(operation), CLIENT_FAILURE, callNumber);
    }

    /** The client's operation that fails an operation of the API with its reason code. */
    private static String clientOperation(Operation operation) {
        return switch (operation) {
            case READ -> "clientOpenNodeScan";
            case ADD_NODE -> "clientCatalogNode";
            case REMOVE_NODE -> "clientUncatalogNode";
            case ADD_DATABASE -> "clientCatalogDatabase";
            case REMOVE_DATABASE -> "clientUncatalogDatabase";
        };
    }
}
