// The names of the device description's fields ("user/systeminfo"), in the order the game
// sends them: the install's id, then what the platform tells of itself. The game writes the
// fields (Api::DeviceFields), the reference server stores one column each, and the tests hold
// both to this list.
#pragma once

#include <array>
#include <string_view>

namespace devicefields {

inline constexpr std::string_view kID = "deviceID";

inline constexpr std::array<std::string_view, 43> kProperties = {
    "deviceName", "deviceModel", "deviceType", "graphicsDeviceID", "graphicsDeviceName",
    "graphicsDeviceType", "graphicsDeviceVersion", "graphicsMemorySize",
    "graphicsMultiThreaded", "graphicsShaderLevel", "graphicsUVStartsAtTop",
    "hasDynamicUniformArrayIndexingInFragmentShaders", "hasHiddenSurfaceRemovalOnGPU",
    "maxCubemapSize", "maxTextureSize", "minConstantBufferOffsetAlignment", "npotSupport",
    "processorType", "supportedRenderTargetCount", "supports2DArrayTextures",
    "supports32bitsIndexBuffer", "supports3DRenderTextures", "supports3DTextures",
    "supportsAsyncCompute", "supportsAsyncGPUReadback", "supportsComputeShaders",
    "supportsCubemapArrayTextures", "supportsGraphicsFence", "supportsHardwareQuadTopology",
    "supportsInstancing", "supportsLocationService", "supportsMipStreaming",
    "supportsMotionVectors", "supportsMultisampleAutoResolve", "supportsMultisampledTextures",
    "supportsRawShadowDepthSampling", "supportsSeparatedRenderTargetsBlend",
    "supportsSetConstantBuffer", "supportsShadows", "supportsSparseTextures",
    "supportsTextureWrapMirrorOnce", "systemMemorySize", "usesReversedZBuffer"};

}  // namespace devicefields
