/** An application on the module path that uses the catalog API as a module. */
module tarvocat.apitest {
    requires tarvocat.catalog;
}
