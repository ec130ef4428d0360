// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package com.example.catalog;

import tarvocat.catalog.Catalog;
import tarvocat.catalog.CatalogClient;
import tarvocat.catalog.CatalogException;
import tarvocat.catalog.Database;
import tarvocat.catalog.Node;
import tarvocat.catalog.VemoCatalog;

/** Reads and changes this machine's catalog through the API. */
public final class App {
    private App() {
    }

    public static void main(String[] args) throws CatalogException {
        CatalogClient client = VemoCatalog.client();
        client.add(Node.builder()
                .name("MVNNODE").host("db.example.com").service("41000").comment("Maven test")
                .build());
        client.add(Database.builder().name("MVNDB").alias("MVNALIAS").onNode("MVNNODE").build());
        Catalog catalog = client.read();
        catalog.node("MVNNODE").ifPresent(node -> System.out.println("read: " + node.name() + " "
                + node.host() + " " + node.service() + " [" + node.comment() + "] "
                + catalog.databasesOn(node.name()).get(0).alias()));
        client.removeDatabase("MVNALIAS");
        client.removeNode("MVNNODE");
        try {
            client.removeNode("MVNNODE");
        } catch (CatalogException e) {
            System.out.println("refused: " + e.reason());
        }
        System.out.println("nodes left: " + client.read().nodes().size());
    }
}
