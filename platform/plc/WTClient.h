#pragma once
/* The PLC tag client library: the eleven operations the station finds by name after loading
 * libWTClient.so, over Modbus TCP. A tag is a 16-bit holding register of the PLC; the map file
 * WTClient.tags beside the library (or the file named by PA_PLC_TAGS_FILE) names them, one
 * "TagName=register" per line. Tag names are compared without regard to ASCII letter case.
 *
 * Handles are positive and never reused within a process; a failure is a return value, never
 * an exception or a signal. Every call is bounded in time (connect 2 s, each read or write 1 s)
 * and the library is safe to call from several threads at once. A connection whose PLC stopped
 * answering is closed by the failing call and opened again by the next one. */
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The library is built with hidden symbols; these are what it exports. */
#define WTCLIENT_API __attribute__((visibility("default")))

/* Names (server, group, tag) are at most 99 characters. */
#define WTCLIENT_NAME_MAX 99
/* Quality of a successful read, as OPC reports a good value; 0 with a failed read. */
#define WTCLIENT_QUALITY_GOOD 192

/* serverName is "host:port" or "host" (port 502). machineName and flag are not used: the
 * server name alone says where the PLC is. Loads the tag map. Returns the connection handle,
 * or -1 when the map cannot be read or the PLC cannot be reached. */
WTCLIENT_API int32_t ConnectOPC(const char* machineName, const char* serverName, int32_t flag);

/* updateRate and deadBand may be null; when given they are left as they are, since values are
 * read on demand and never pushed. Returns the group handle, or -1 for an unknown connection. */
WTCLIENT_API int32_t AddOPCGroup(int32_t connection, const char* groupName, int32_t* updateRate, float* deadBand);

/* The number of tags in the map, or -1 for an unknown connection. */
WTCLIENT_API int32_t NumberOfOPCItems(int32_t connection);

/* Copies the name of the map's index-th tag (file order, from 0) into name, zero-terminated.
 * Returns 0, or non-zero for an unknown connection, an index out of range or a buffer too
 * small for the name (name then holds an empty text when size > 0). */
WTCLIENT_API int32_t GetOPCItemName(int32_t connection, int32_t index, char* name, int32_t size);

/* Returns the item handle, or -1 for an unknown connection or group or a tag not in the map. */
WTCLIENT_API int32_t AddOPCItem(int32_t connection, int32_t group, const char* tagName);

/* Reads the item's register: value gets its decimal text (0 to 65535), timestamp the time of
 * the read in milliseconds since 1970-01-01 UTC, quality WTCLIENT_QUALITY_GOOD. Returns 0, or
 * non-zero for an unknown handle, a PLC that refused or did not answer, or a value buffer too
 * small; value is then empty (when size > 0) and quality 0. timestamp and quality may be null. */
WTCLIENT_API int32_t ReadOPCItem(int32_t connection, int32_t group, int32_t item, char* value, int32_t size,
                                 int64_t* timestamp, int32_t* quality);

/* Turns a timestamp of ReadOPCItem into local time as a day count since 1899-12-30, the time
 * of day as its fraction. Returns 0, or non-zero when date is null. */
WTCLIENT_API int32_t ConvertFileTimeToVBDate(int64_t timestamp, double* date);

/* Writes value, the decimal text of a whole number from 0 to 65535, into the item's register.
 * flag is not used: every write is synchronous. Returns 0, or non-zero for an unknown handle,
 * a value that is not such a number, or a PLC that refused or did not answer. */
WTCLIENT_API int32_t WriteOPCItem(int32_t connection, int32_t group, int32_t item, const char* value, int32_t flag);

/* Each returns 0, or non-zero for an unknown handle. Removing a group removes its items;
 * disconnecting removes the connection's groups. */
WTCLIENT_API int32_t RemoveOPCItem(int32_t connection, int32_t group, int32_t item);
WTCLIENT_API int32_t RemoveOPCGroup(int32_t connection, int32_t group);
WTCLIENT_API int32_t DisconnectOPC(int32_t connection);

/* The operations as looked up with dlsym. */
typedef int32_t (*ConnectOPCFunc)(const char*, const char*, int32_t);
typedef int32_t (*AddOPCGroupFunc)(int32_t, const char*, int32_t*, float*);
typedef int32_t (*NumberOfOPCItemsFunc)(int32_t);
typedef int32_t (*GetOPCItemNameFunc)(int32_t, int32_t, char*, int32_t);
typedef int32_t (*AddOPCItemFunc)(int32_t, int32_t, const char*);
typedef int32_t (*ReadOPCItemFunc)(int32_t, int32_t, int32_t, char*, int32_t, int64_t*, int32_t*);
typedef int32_t (*ConvertFileTimeToVBDateFunc)(int64_t, double*);
typedef int32_t (*WriteOPCItemFunc)(int32_t, int32_t, int32_t, const char*, int32_t);
typedef int32_t (*RemoveOPCItemFunc)(int32_t, int32_t, int32_t);
typedef int32_t (*RemoveOPCGroupFunc)(int32_t, int32_t);
typedef int32_t (*DisconnectOPCFunc)(int32_t);

#ifdef __cplusplus
}
#endif
