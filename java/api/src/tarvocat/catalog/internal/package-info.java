/**
 * What the project's own catalog tool shares with the API and applications do
 * not need: the keys of getCatalog's maps. The module does not export this
 * package.
 */
package tarvocat.catalog.internal;
