/**
 * The host application's classes {@code UtilityCollection} and
 * {@code HostConnectionException}, whose native methods tarvocat's library
 * implements.
 */
module tarvocat.host {
    exports com.orlix.tavrik.hostconnection;
}
