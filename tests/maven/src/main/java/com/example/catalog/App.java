package com.example.catalog;

import tarvocat.catalog.Catalog;
import tarvocat.catalog.CatalogException;
import tarvocat.catalog.DatabaseEntry;
import tarvocat.catalog.NodeEntry;
import tarvocat.catalog.VemoCatalog;

/** Reads and changes the catalog through the API: the README's steps. */
public final class App {
    private App() {
    }

    public static void main(String[] args) throws CatalogException {
        VemoCatalog.unavailabilityCause().ifPresent(cause -> {
            throw cause;
        });
        VemoCatalog.add(NodeEntry.builder()
                .name("MVNNODE").host("db.example.com").service("41000").comment("Maven test")
                .build());
        VemoCatalog.add(DatabaseEntry.builder().name("MVNDB").alias("MVNALIAS").onNode("MVNNODE").build());
        Catalog catalog = VemoCatalog.read();
        catalog.node("MVNNODE").ifPresent(node -> System.out.println("read: " + node.name() + " "
                + node.host() + " " + node.service() + " [" + node.comment() + "] "
                + node.databases().get(0).alias()));
        VemoCatalog.removeDatabase("MVNALIAS");
        VemoCatalog.removeNode("MVNNODE");
        try {
            VemoCatalog.removeNode("MVNNODE");
        } catch (CatalogException e) {
            System.out.println("refused: " + e.reason());
        }
        System.out.println("nodes left: " + VemoCatalog.read().nodes().size());
    }
}
